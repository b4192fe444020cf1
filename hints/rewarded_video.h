#pragma once
// The game's side of a rewarded video: whoever grants something for a watched video subscribes to
// `addReward` (the hint manager does while it is active), and Show() asks the engine's provider for a
// video. The reward is raised once, and only when the video was watched to the end: a video left
// early grants nothing.

#include <string>

#include "engine/core/event.h"

namespace eng {
class World;
}

class RewardedVideo {
 public:
  RewardedVideo() = delete;

  // The reward action: raised once per video watched to the end.
  static inline eng::Event addReward;

  // False when no video could be shown (none loaded).
  static bool Show(eng::World& world);
};
