/*
 * Holds the playback state of a source and passes each change to the world's AudioSystem and its
 * backend. The first activation attaches the source, deactivation stops it, and only destruction
 * gives the id back. The methods here set the state and send the command, while the audio phase
 * moves the time on and ends clips that run out. Volumes are combined with the player's channel
 * volumes whenever parameters are built.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GLOOM_COMPONENT(SoundSource, Component);
GLOOM_COMPONENT(SoundListener, Component);

const SoundClip* SoundSource::resolveClip(const std::string& name) const {
  const SoundClip* c = SoundLibrary::instance().find(name);
  if (!c) log::error("Audio: no clip named \"" + name + "\" (SoundSource on \"" + gameObject().name() + "\")");
  return c;
}

ChannelVolumes& channelVolumes() {
  static ChannelVolumes v;
  return v;
}

namespace {
// Clamped on reading, because the channel volumes can be written directly with any value.
float channelGain(bool music) {
  const ChannelVolumes& v = channelVolumes();
  return std::clamp(music ? v.music : v.effects, 0.0f, 1.0f);
}
}  // namespace

SoundParams SoundSource::params() const {
  SoundParams p;
  p.clip = pb_.clip;
  // Before the first play() or after setClip() no clip is resolved yet, so it is looked up by
  // name, without an error if unknown.
  if (!p.clip && !clip.empty()) p.clip = SoundLibrary::instance().find(clip);
  p.volume = std::clamp(volume, 0.0f, 1.0f) * channelGain(music);
  p.pitch = pitch;
  p.loop = loop;
  p.mute = mute;
  p.spatialAmount = std::clamp(spatialAmount, 0.0f, 1.0f);
  p.position = attached() ? transform().position() : Vec3{};
  p.nearDistance = nearDistance;
  p.farDistance = farDistance;
  return p;
}

void SoundSource::play() {
  if (!attached()) return;
  if (!isActiveAndEnabled()) {
    // An inactive source cannot play; say so rather than lose the call silently.
    log::warning("Audio: cannot play an inactive source (\"" + gameObject().name() + "\")");
    return;
  }
  if (clip.empty()) return;  // no clip assigned: nothing to play
  const SoundClip* c = resolveClip(clip);
  if (!c) return;
  AudioSystem& sys = audioOf(world());
  if (!pb_.id) pb_.id = sys.attach(*this);
  pb_.clip = c;
  pb_.playing = true;
  pb_.paused = false;
  pb_.time = 0;
  sys.stamp(world());
  // The update must precede play(), which uses the parameters sent last.
  sys.backend().updateSource(pb_.id, params());
  sys.backend().play(pb_.id);
  sys.notifyPlay(clip, &gameObject(), transform().position());
}

void SoundSource::stop() {
  // playing stays true during a pause, so a paused source can be stopped too.
  if (!pb_.playing) return;
  pb_.playing = pb_.paused = false;
  pb_.time = 0;
  if (!pb_.id) return;
  AudioSystem& sys = audioOf(world());
  sys.stamp(world());
  sys.backend().stop(pb_.id);
}

void SoundSource::pause() {
  if (!pb_.playing || pb_.paused) return;
  pb_.paused = true;
  AudioSystem& sys = audioOf(world());
  sys.stamp(world());
  sys.backend().pause(pb_.id);
}

void SoundSource::resume() {
  if (!pb_.playing || !pb_.paused) return;
  // The time was kept through the pause, so playback goes on from there.
  pb_.paused = false;
  AudioSystem& sys = audioOf(world());
  sys.stamp(world());
  sys.backend().resume(pb_.id);
}

void SoundSource::setClip(const std::string& name) {
  // Setting the same name again leaves a running clip alone.
  if (name == clip) return;
  stop();
  clip = name;
  // Forgets the clip of the last play(), so that params() looks up the new name.
  pb_.clip = nullptr;
}

void SoundSource::setVolume(float v) { volume = std::clamp(v, 0.0f, 1.0f); }

void SoundSource::playOnce(const std::string& clipName, float volumeScale) {
  if (!attached() || !isActiveAndEnabled()) return;
  const SoundClip* c = resolveClip(clipName);
  if (!c) return;
  AudioSystem& sys = audioOf(world());
  sys.stamp(world());
  // With volume 0.8, scale 0.5 and channel 0.5 this gives 0.4 * 0.5 = 0.2. A muted source still
  // sends the sound, at volume 0, and the observer is still told.
  float v = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f) * channelGain(music);
  sys.backend().playOnce(*c, transform().position(), std::clamp(spatialAmount, 0.0f, 1.0f), v, pitch);
  sys.notifyPlay(clipName, &gameObject(), transform().position());
}

void SoundSource::onActivate() {
  AudioSystem& sys = audioOf(world());
  // Reactivation finds the id already set and keeps it. Attaching comes before play() so that the
  // source is known even without playOnAwake.
  if (!pb_.id) pb_.id = sys.attach(*this);
  if (playOnAwake) play();
}

void SoundSource::onDeactivate() { stop(); }

void SoundSource::onDestroy() {
  // detach() reads the id, so it is cleared only afterwards.
  if (pb_.id) audioOf(world()).detach(*this);
  pb_.id = 0;
}

// addListener() ignores a listener it already holds, so repeated activation adds no duplicates.
void SoundListener::onActivate() { audioOf(world()).addListener(*this); }

}  // namespace eng
