#pragma once
// A timeline player: a cut-scene clock of a given duration that the game starts, pauses and stops,
// and that tells when it stopped (at its end, or by stop()). A looping timeline never ends by
// itself. Scaled game time; deactivation stops it without the notification.

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/core/event.h"

namespace eng {

struct TimelinePlayerRun {
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double time_ = 0;
  bool registered_ = false;
};

class TimelinePlayer : public Component, private FreshOnCopy<TimelinePlayerRun> {
 public:
  TimelinePlayer() = default;

  float duration = 1;
  bool playOnAwake = false;
  bool loop = false;

  // Raised when the timeline stops: at its end, or by stop() while it played.
  Event stopped;

  void play();
  void pause();
  void resume();
  void stop();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  double time() const { return time_; }
  void setTime(double t) { time_ = t < 0 ? 0 : t; }

  void advance(float dt);
  void onActivate() override;
  void onDeactivate() override;

  static void reflect(TypeBuilder<TimelinePlayer>& t) {
    t.field("duration", &TimelinePlayer::duration)
        .field("playOnAwake", &TimelinePlayer::playOnAwake)
        .field("loop", &TimelinePlayer::loop)
        .method("Play", &TimelinePlayer::play)
        .method("Pause", &TimelinePlayer::pause)
        .method("Resume", &TimelinePlayer::resume)
        .method("Stop", &TimelinePlayer::stop);
  }

};

}  // namespace eng
