#pragma once
// The seam between the audio model and whatever makes sound.
//
// The audio system owns one backend. Sources get an id when they first become active and keep it
// until they are destroyed. Calls arrive on the main thread, in game order:
//   createSource(id)                 once, before anything else for that id
//   updateSource(id, params)         whenever a parameter may have changed (each audio phase for a
//                                    playing source, so 3D positions follow their objects)
//   play(id) / stop(id) / pause(id) / resume(id)
//   destroySource(id)                once, last
//   playOnce(clip, ...)           a fire-and-forget sound at a point (or 2D)
//   setListener(position, rotation)  each audio phase, from the active listener
//   update(unscaledDt)               once per audio phase, after the calls of that phase
// setClock tells the backend the unscaled game time and frame before each call, for backends that
// record. Audio ignores the time scale: a paused game still plays its menu clicks.

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/audio/sound_clip.h"

namespace eng {

using SoundSourceId = uint32_t;

struct SoundParams {
  const SoundClip* clip = nullptr;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  float spatialAmount = 0;  // 0: plain 2D, 1: fully positioned
  Vec3 position;
  float nearDistance = 1;
  float farDistance = 500;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void setClock(double unscaledTime, uint64_t frame) {
    (void)unscaledTime;
    (void)frame;
  }
  virtual void createSource(SoundSourceId id) = 0;
  virtual void updateSource(SoundSourceId id, const SoundParams& p) = 0;
  virtual void destroySource(SoundSourceId id) = 0;
  // Plays the source's clip from its start with the parameters of the last update.
  virtual void play(SoundSourceId id) = 0;
  virtual void stop(SoundSourceId id) = 0;
  virtual void pause(SoundSourceId id) = 0;
  virtual void resume(SoundSourceId id) = 0;
  virtual void playOnce(const SoundClip& clip, Vec3 position, float spatialAmount, float volume, float pitch) = 0;
  virtual void setListener(Vec3 position, Quat rotation) = 0;
  virtual void update(double unscaledDt) = 0;
};

}  // namespace eng
