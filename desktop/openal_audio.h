#pragma once
// Sound output through OpenAL Soft: clips loaded from WAV files, voices that play them at 3D
// positions relative to the listener with volume, pitch, loop and mute. The engine's audio model
// drives it; a loopback device renders into memory instead of a sound card (tests, and machines
// without one).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng::desktop {

struct VoiceParams {
  Vec3 position;
  bool spatial = true;  // false: plays at the listener, unattenuated (music, interface sounds)
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  float minDistance = 1;   // full volume up to here
  float maxDistance = 30;  // quiet beyond here
};

class OpenAlAudio {
 public:
  OpenAlAudio() = default;
  ~OpenAlAudio();
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  // Opens the default output device, or with `loopback` a device that renders stereo 16-bit
  // samples at `rate` into memory through render(). False with `error` filled when there is no device.
  bool open(std::string& error, bool loopback = false, int rate = 22050);
  void close();
  bool isOpen() const { return context_ != nullptr; }

  // Reads a 16-bit PCM WAV (mono or stereo) into a clip; 0 with `error` naming the file otherwise.
  unsigned loadWav(const std::string& path, std::string& error);
  // A clip by name ("scream") from `soundsDir`, loaded once; 0 (reported once) when missing.
  unsigned clip(const std::string& name);
  void setSoundsDir(std::string dir) { soundsDir_ = std::move(dir); }

  // Long-lived sources (the engine's audio sources): created once, played and updated many times.
  unsigned createSource();
  void destroySource(unsigned source);
  void setSource(unsigned source, const VoiceParams& p);
  // Plays `clip` on the source from its start (0 stops it).
  void playSource(unsigned source, unsigned clip);
  void stopSource(unsigned source);
  void pauseSource(unsigned source, bool paused);
  bool sourcePlaying(unsigned source) const;

  // Starts a fire-and-forget voice; returns its id (0 when it could not start).
  unsigned play(unsigned clip, const VoiceParams& p);
  void update(unsigned voice, const VoiceParams& p);
  void stop(unsigned voice);
  bool playing(unsigned voice) const;
  // Frees voices that have finished (call once a frame).
  void collect();
  size_t voiceCount() const { return voices_.size(); }

  // The listener's pose; positions use the engine's frame (+Z forward).
  void setListener(Vec3 position, Quat rotation);
  void setMasterVolume(float v);

  // Loopback only: mixes `frames` stereo frames of what is playing (left, right interleaved).
  std::vector<int16_t> render(int frames);

 private:
  void apply(unsigned source, const VoiceParams& p);
  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  bool loopback_ = false;
  void* renderFn_ = nullptr;
  std::string soundsDir_;
  std::unordered_map<std::string, unsigned> clips_;
  std::vector<unsigned> buffers_;
  std::vector<unsigned> voices_;   // one-shot OpenAL sources, freed when done
  std::vector<unsigned> sources_;  // long-lived OpenAL sources
};

}  // namespace eng::desktop
