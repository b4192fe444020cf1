#pragma once
// The view camera's bob while the player walks: the camera's animation state machine ("Walk", or "Run"
// while its bool "Sprint" is set) is switched on while walking and off while standing; this component
// turns the state and its time into a small up-and-down and side-to-side motion of the camera, and
// brings the camera back to rest when the state machine is switched off.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Animator;
}

class HeadBob : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;  // the camera's own when not set
  float walkHeight = 0.04f;          // metres of rise at walking pace
  float runHeight = 0.07f;
  float sway = 0.5f;                 // sideways amount relative to the rise

  static void reflect(eng::TypeBuilder<HeadBob>& t);
  void onFirstFrame() override;
  void onLateFrame() override;

  // The camera's offset from its rest position in a state at a fraction of its cycle.
  eng::Vec3 offsetFor(bool running, float cycle) const;

 private:
  eng::Vec3 rest_;
  bool haveRest_ = false;
};
