/*
 * Builds the records and answers queries on them. Play, stop, pause and resume go through
 * record(), which copies the source's last parameters, while playOnce() fills its record from its
 * arguments. Both take time and frame from the last setClock().
 */
#include "engine/audio/recording_backend.h"

namespace eng {

const char* toText(AudioRecord::Kind k) {
  switch (k) {
    case AudioRecord::Kind::Play: return "play";
    case AudioRecord::Kind::Stop: return "stop";
    case AudioRecord::Kind::Pause: return "pause";
    case AudioRecord::Kind::Resume: return "resume";
    case AudioRecord::Kind::OneShot: return "one-shot";
  }
  return "?";
}

void RecordingAudioBackend::record(AudioRecord::Kind k, SoundSourceId id) {
  AudioRecord r;
  r.kind = k;
  r.time = time_;
  r.frame = frame_;
  r.source = id;
  auto it = params_.find(id);
  // An id without parameters is still recorded, with an empty clip name and default values.
  if (it != params_.end()) {
    const SoundParams& p = it->second;
    if (p.clip) r.clip = p.clip->name;
    r.position = p.position;
    r.volume = p.volume;
    r.pitch = p.pitch;
    r.loop = p.loop;
    r.mute = p.mute;
    r.spatialAmount = p.spatialAmount;
  }
  records_.push_back(std::move(r));
}

void RecordingAudioBackend::playOnce(const SoundClip& clip, Vec3 position, float spatialAmount, float volume,
                                        float pitch) {
  AudioRecord r;
  r.kind = AudioRecord::Kind::OneShot;
  r.time = time_;
  r.frame = frame_;
  r.clip = clip.name;
  r.position = position;
  r.volume = volume;
  r.pitch = pitch;
  r.spatialAmount = spatialAmount;
  records_.push_back(std::move(r));
}

std::vector<AudioRecord> RecordingAudioBackend::played(std::string_view clip) const {
  std::vector<AudioRecord> out;
  // An empty name matches every clip; the result holds copies, so it outlives clear().
  for (auto& r : records_)
    if ((r.kind == AudioRecord::Kind::Play || r.kind == AudioRecord::Kind::OneShot) && (clip.empty() || r.clip == clip))
      out.push_back(r);
  return out;
}

size_t RecordingAudioBackend::count(AudioRecord::Kind k, std::string_view clip) const {
  size_t n = 0;
  // Adds 1 for each record where both the kind and the clip match.
  for (auto& r : records_) n += r.kind == k && (clip.empty() || r.clip == clip);
  return n;
}

const SoundParams* RecordingAudioBackend::sourceParams(SoundSourceId id) const {
  auto it = params_.find(id);
  // The pointer holds until destroySource() erases the id; an updateSource() before that changes
  // the values it points to.
  return it == params_.end() ? nullptr : &it->second;
}

}  // namespace eng
