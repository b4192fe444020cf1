/*
 * Maps the engine's source ids to OpenAL sources and keeps the last parameters given for each,
 * since play() takes only an id and needs the clip and settings from an earlier updateSource().
 * Calls for unknown ids are ignored.
 */
#include "desktop/openal_backend.h"

#if GLOOM_DESKTOP_HAVE_AUDIO

namespace eng::desktop {

VoiceParams OpenAlBackend::voice(const SoundParams& p) {
  VoiceParams v;
  v.position = p.position;
  v.spatial = p.spatialAmount >= 0.5f;
  v.volume = p.volume;
  v.pitch = p.pitch;
  v.loop = p.loop;
  v.mute = p.mute;
  v.minDistance = p.nearDistance;
  v.maxDistance = p.farDistance;
  return v;
}

// If no source can be made, al is 0, which the device does not find in its list, so later calls on
// it have no effect.
void OpenAlBackend::createSource(SoundSourceId id) { sources_[id].al = al_->createSource(); }

void OpenAlBackend::updateSource(SoundSourceId id, const SoundParams& p) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  it->second.params = p;
  al_->setSource(it->second.al, voice(p));
}

void OpenAlBackend::destroySource(SoundSourceId id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  al_->destroySource(it->second.al);
  sources_.erase(it);
}

void OpenAlBackend::play(SoundSourceId id) {
  auto it = sources_.find(id);
  if (it == sources_.end() || !it->second.params.clip) return;
  al_->setSource(it->second.al, voice(it->second.params));
  // A clip that failed to load is 0, which stops whatever the source was playing.
  al_->playSource(it->second.al, al_->clip(it->second.params.clip->name));
}

void OpenAlBackend::stop(SoundSourceId id) {
  auto it = sources_.find(id);
  if (it != sources_.end()) al_->stopSource(it->second.al);
}

void OpenAlBackend::pause(SoundSourceId id) {
  auto it = sources_.find(id);
  if (it != sources_.end()) al_->pauseSource(it->second.al, true);
}

void OpenAlBackend::resume(SoundSourceId id) {
  auto it = sources_.find(id);
  if (it != sources_.end()) al_->pauseSource(it->second.al, false);
}

void OpenAlBackend::playOnce(const SoundClip& clip, Vec3 position, float spatialAmount, float volume, float pitch) {
  // Loop and distances keep their defaults, so the voice ends by itself.
  VoiceParams v;
  v.position = position;
  v.spatial = spatialAmount >= 0.5f;
  v.volume = volume;
  v.pitch = pitch;
  al_->play(al_->clip(clip.name), v);
}

void OpenAlBackend::setListener(Vec3 position, Quat rotation) { al_->setListener(position, rotation); }

// Has to be called regularly, or finished one-shots pile up and use up OpenAL's sources.
void OpenAlBackend::update(double) { al_->collect(); }

}  // namespace eng::desktop

#endif
