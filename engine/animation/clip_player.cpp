/*
 * Keeps a clock for one clip out of a list, chosen by name and held as an index in playing_, where
 * -1 means none. Activation registers the player once with the animation system and may start the
 * default clip; advance then moves the clock until the clip loops or stops.
 */
#include "engine/animation/clip_player.h"

#include "engine/animation/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GLOOM_COMPONENT(ClipPlayer, Component);

const ClipInfo* ClipPlayer::clip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool ClipPlayer::play() {
  if (defaultClip.empty()) {
    log::warning("ClipPlayer on \"" + gameObject().name() + "\": no default clip to play");
    return false;
  }
  return play(defaultClip);
}

bool ClipPlayer::play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      return true;
    }
  log::warning("ClipPlayer on \"" + gameObject().name() + "\": no clip \"" + std::string(name) + "\"");
  return false;
}

void ClipPlayer::stop() {
  playing_ = -1;
  time_ = 0;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  // The index is checked against the list as well, because clips is public and may have become
  // shorter since play.
  return playing_ >= 0 && static_cast<size_t>(playing_) < clips.size() && clips[playing_].name == name;
}

std::string_view ClipPlayer::current() const {
  return playing_ >= 0 && static_cast<size_t>(playing_) < clips.size() ? std::string_view(clips[playing_].name)
                                                                       : std::string_view();
}

void ClipPlayer::advance(float dt) {
  if (playing_ < 0 || static_cast<size_t>(playing_) >= clips.size()) return;
  const ClipInfo& c = clips[playing_];
  time_ += dt * std::max(0.0f, speed);
  if (time_ >= c.length) {
    // fmod covers several loops in one step: length 2 and time 4.5 leave 0.5. A looping clip of
    // length 0 is stopped instead, as fmod by 0 gives NaN.
    if (c.loop && c.length > 0) time_ = std::fmod(time_, c.length);
    else stop();
  }
}

void ClipPlayer::onActivate() {
  if (!registered_) {
    world().getOrAddSystem<AnimationSystem>().add(*this);
    registered_ = true;
  }
  if (autoPlay && !defaultClip.empty()) play();
}

}  // namespace eng
