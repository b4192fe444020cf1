#pragma once
// A sound source on a game object.
//
// play() starts the clip from its beginning (restarting it if it already plays); the source plays
// until stop(), until a clip without loop reaches its end (playback runs on unscaled time, times
// the pitch), or until the source stops being active and enabled. Becoming active and enabled with
// playOnAwake starts it, so enabling such a source (or activating its object) plays it. Muting
// keeps it playing silently. An unknown clip name is an error on the log naming the clip and the
// object, and nothing plays.

#include <string>

#include "engine/core/component.h"
#include "engine/audio/audio_backend.h"

namespace eng {

// The player's volumes, 0..1, applied on top of every source's own volume.
struct ChannelVolumes {
  float music = 1;
  float effects = 1;
};
ChannelVolumes& channelVolumes();

class SoundSource : public Component {
 public:
  // Scene data.
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialAmount = 0;
  float nearDistance = 1;
  float farDistance = 500;
  // Music follows the player's music volume, everything else the effects volume.
  bool music = false;

  void play();
  void stop();
  void pause();
  void resume();
  bool isPlaying() const { return pb_.playing && !pb_.paused; }
  bool isPaused() const { return pb_.playing && pb_.paused; }
  // Sets the clip by name (stops a clip that plays, as assigning a new one does).
  void setClip(const std::string& name);
  // Plays a clip once at this source's position with its volume (times volumeScale) and pitch,
  // without touching what the source itself plays.
  void playOnce(const std::string& clipName, float volumeScale = 1);
  void setVolume(float v);
  void setPitch(float p) { pitch = p; }
  void setMute(bool m) { mute = m; }
  void setLoop(bool l) { loop = l; }
  // Seconds into the clip.
  double playbackTime() const { return pb_.time; }
  SoundSourceId sourceId() const { return pb_.id; }
  SoundParams params() const;

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

  static void reflect(TypeBuilder<SoundSource>& t) {
    t.field("clip", &SoundSource::clip)
        .field("volume", &SoundSource::volume)
        .field("pitch", &SoundSource::pitch)
        .field("loop", &SoundSource::loop)
        .field("playOnAwake", &SoundSource::playOnAwake)
        .field("mute", &SoundSource::mute)
        .field("music", &SoundSource::music)
        .field("spatialAmount", &SoundSource::spatialAmount)
        .field("nearDistance", &SoundSource::nearDistance)
        .field("farDistance", &SoundSource::farDistance)
        .method("Play", &SoundSource::play)
        .method("Stop", &SoundSource::stop)
        .method("Pause", &SoundSource::pause)
        .method("Resume", &SoundSource::resume);
  }

 private:
  friend class AudioSystem;
  const SoundClip* resolveClip(const std::string& name) const;
  // What plays now. A copy of the source (an instantiated object) starts silent with an id of its own.
  struct Playback {
    SoundSourceId id = 0;
    bool playing = false;
    bool paused = false;
    double time = 0;
    const SoundClip* clip = nullptr;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) = delete;
  } pb_;
};

// The ears of the world: the first active listener's pose goes to the backend each audio phase.
class SoundListener : public Component {
 public:
  void onActivate() override;
};

}  // namespace eng
