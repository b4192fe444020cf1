#pragma once
// Poses the dog's figure of primitive shapes after its state machine's state: under `model` the parts
// "Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR" (pivots at the hips and shoulders, the
// head and tail at their roots). It sits with its head up and the tail sweeping the floor, trots
// with diagonal legs, gallops with the front and back pairs together and the ears flat, and plays
// with the toy in a bow: chest down, rump up, tail wagging fast.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
}

class DogPose : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> model;

  static void reflect(eng::TypeBuilder<DogPose>& t);
  void onFirstFrame() override;
  void onLateFrame() override;

  // Leg swings (degrees about x, forward positive), the body's pitch (nose up positive) and lift, the
  // head's pitch, the tail's raise and sideways wag; public so tests can tell the poses apart.
  struct Pose {
    float legFL = 0, legFR = 0, legBL = 0, legBR = 0;
    float pitch = 0, lift = 0, head = 0, tailUp = 0, tailWag = 0;
  };
  static Pose poseFor(const std::string& state, float t);

 private:
  eng::Ref<eng::Transform> body_, head_, tail_, fl_, fr_, bl_, br_;
  eng::Vec3 bodyRest_;
  bool collected_ = false;
};
