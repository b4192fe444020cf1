/*
 * Implements the backend interface on plain containers. Parameters are kept per source id from
 * createSource() to destroySource(), and each playback call appends a record that copies them as
 * they are at that moment. Later updates therefore leave earlier records as they were. The clock
 * must be set before a call for its record to carry the right time.
 */
#pragma once
// The silent backend of headless runs: makes no sound and records what played, when and where, so
// tests and scenario scripts can assert on it.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

// Owns its clip name as a string, so it does not depend on the clip or the source living on.
struct AudioRecord {
  enum class Kind { Play, Stop, Pause, Resume, OneShot };
  Kind kind = Kind::Play;
  double time = 0;     // unscaled game time
  uint64_t frame = 0;
  SoundSourceId source = 0;  // 0 for one-shots
  std::string clip;
  Vec3 position;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  float spatialAmount = 0;
};
const char* toText(AudioRecord::Kind k);

class RecordingAudioBackend : public AudioBackend {
 public:
  void setClock(double t, uint64_t frame) override {
    time_ = t;
    frame_ = frame;
  }
  // Resets the id to default parameters, so a play() before the first update records no clip name.
  void createSource(SoundSourceId id) override { params_[id] = {}; }
  void updateSource(SoundSourceId id, const SoundParams& p) override { params_[id] = p; }
  void destroySource(SoundSourceId id) override { params_.erase(id); }
  void play(SoundSourceId id) override { record(AudioRecord::Kind::Play, id); }
  void stop(SoundSourceId id) override { record(AudioRecord::Kind::Stop, id); }
  void pause(SoundSourceId id) override { record(AudioRecord::Kind::Pause, id); }
  void resume(SoundSourceId id) override { record(AudioRecord::Kind::Resume, id); }
  void playOnce(const SoundClip& clip, Vec3 position, float spatialAmount, float volume, float pitch) override;
  void setListener(Vec3 position, Quat rotation) override {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
  }
  // Nothing to advance: a clip reaching its natural end adds no Stop record.
  void update(double) override {}

  const std::vector<AudioRecord>& records() const { return records_; }
  // Records of one kind (and clip, when given).
  std::vector<AudioRecord> played(std::string_view clip = {}) const;
  size_t count(AudioRecord::Kind k, std::string_view clip = {}) const;
  // Drops the records only; sources and their parameters stay.
  void clear() { records_.clear(); }
  // Counts ids created and not yet destroyed, whether they play or not.
  size_t liveSources() const { return params_.size(); }
  const SoundParams* sourceParams(SoundSourceId id) const;
  Vec3 listenerPosition() const { return listenerPosition_; }

 private:
  void record(AudioRecord::Kind k, SoundSourceId id);
  std::vector<AudioRecord> records_;
  // Last parameters of each live source, read by record().
  std::unordered_map<SoundSourceId, SoundParams> params_;
  double time_ = 0;
  uint64_t frame_ = 0;
  Vec3 listenerPosition_;
  Quat listenerRotation_;
};

}  // namespace eng
