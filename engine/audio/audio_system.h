#pragma once
// The engine system behind audio sources: gives them backend ids, advances their playback in the
// audio phase on unscaled time, follows their positions and the listener's pose.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_backend.h"

namespace eng {

class SoundSource;
class SoundListener;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Replaces the backend (the desktop installs OpenAL before the first scene). Sources already
  // known are created in the new backend; what they play does not carry over.
  void setBackend(std::unique_ptr<AudioBackend> b);
  AudioBackend& backend() { return *backend_; }
  // The recording backend when it is the one in use, else null.
  RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

  // A one-shot sound at a point (fully positioned).
  bool playAt(World& w, const std::string& clip, Vec3 position, float volume = 1);

  void audio(World& w) override;

  // Told of every sound that starts (a source's play or one-shot, or playAt with no source), with
  // the clip's name and where it sounds; subtitles listen here. One observer at a time.
  using PlayObserver = std::function<void(const std::string& clip, const GameObject* source, Vec3 position)>;
  void setPlayObserver(PlayObserver o) { observer_ = std::move(o); }
  void notifyPlay(const std::string& clip, const GameObject* source, Vec3 position) {
    if (observer_) observer_(clip, source, position);
  }

  // Used by the components.
  SoundSourceId attach(SoundSource& s);
  void detach(SoundSource& s);
  void stamp(const World& w);
  void addListener(SoundListener& l);
  size_t sourceCount() const { return sources_.size(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<SoundSourceId, Ref<SoundSource>> sources_;
  std::vector<Ref<SoundListener>> listeners_;
  SoundSourceId nextId_ = 0;
  PlayObserver observer_;
};

inline AudioSystem& audioOf(World& w) { return w.getOrAddSystem<AudioSystem>(); }

}  // namespace eng
