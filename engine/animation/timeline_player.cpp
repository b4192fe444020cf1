/*
 * Keeps a clock that moves only while it plays; play() rewinds it, and stop() raises the event
 * only if it was not already stopped.
 */
#include "engine/animation/timeline_player.h"

#include "engine/animation/animation_system.h"
#include "engine/core/world.h"

namespace eng {

GLOOM_COMPONENT(TimelinePlayer, Component);

void TimelinePlayer::play() {
  state_ = State::Playing;
  time_ = 0;
}
void TimelinePlayer::pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}
void TimelinePlayer::resume() {
  if (state_ == State::Paused) state_ = State::Playing;
}
void TimelinePlayer::stop() {
  if (state_ == State::Stopped) return;
  state_ = State::Stopped;
  time_ = 0;
  stopped.raise();
}

void TimelinePlayer::advance(float dt) {
  if (state_ != State::Playing) return;
  time_ += dt;
  if (time_ >= duration) {
    // The overshoot is kept: with duration 2, a time of 4.5 goes on from 0.5. A zero duration
    // stops even when looping, since there is nothing to wrap.
    if (loop && duration > 0) time_ = std::fmod(time_, static_cast<double>(duration));
    else stop();
  }
}

void TimelinePlayer::onActivate() {
  if (!registered_) {
    world().getOrAddSystem<AnimationSystem>().add(*this);
    registered_ = true;
  }
  if (playOnAwake) play();
}

void TimelinePlayer::onDeactivate() {
  state_ = State::Stopped;
  time_ = 0;
}

}  // namespace eng
