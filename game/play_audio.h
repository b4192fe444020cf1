#pragma once
// A noisy object: touching it plays its sound, and every second touch, counted across all of them,
// sends Gloomling running to the waypoint `pos` of the object touched last.

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}
class WayPoint;

class PlayAudio : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> audioSource;  // found on the first frame
  eng::Ref<WayPoint> pos;
  static inline int count = 0;

  static void reflect(eng::TypeBuilder<PlayAudio>& t);
  void onFirstFrame() override;
  void onContact(const eng::Contact& contact) override;

  static constexpr float kRunSpeed = 2;
};
