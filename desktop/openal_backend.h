#pragma once
// The audio model's backend on OpenAL: the engine's audio sources become OpenAL sources, clips are
// the WAV files the sound tool wrote at build time (by clip name), one-shots are voices freed when
// they end. A source whose spatial amount is 0.5 or more is positioned in 3D, otherwise it plays flat.

#include <memory>
#include <unordered_map>

#include "desktop/openal_audio.h"

#if GLOOM_DESKTOP_HAVE_AUDIO
#include "engine/audio/audio_backend.h"

namespace eng::desktop {

class OpenAlBackend : public AudioBackend {
 public:
  explicit OpenAlBackend(std::unique_ptr<OpenAlAudio> device) : al_(std::move(device)) {}
  OpenAlAudio& device() { return *al_; }

  void createSource(SoundSourceId id) override;
  void updateSource(SoundSourceId id, const SoundParams& p) override;
  void destroySource(SoundSourceId id) override;
  void play(SoundSourceId id) override;
  void stop(SoundSourceId id) override;
  void pause(SoundSourceId id) override;
  void resume(SoundSourceId id) override;
  void playOnce(const SoundClip& clip, Vec3 position, float spatialAmount, float volume, float pitch) override;
  void setListener(Vec3 position, Quat rotation) override;
  void update(double unscaledDt) override;

 private:
  struct Src {
    unsigned al = 0;
    SoundParams params;
  };
  static VoiceParams voice(const SoundParams& p);
  std::unique_ptr<OpenAlAudio> al_;
  std::unordered_map<SoundSourceId, Src> sources_;
};

}  // namespace eng::desktop
#endif
