#pragma once
// Gloomling's scene in the bathroom: a scripted figure of him screams with anger, runs to the
// bathtub through a trail of magic, casts a spell there (what it conjures shows 2 s later), and is
// gone again 4 s after arriving; the player watches through the scene's camera meanwhile, with the
// patrolling Gloomling off stage. At 20 s the closing shot plays.

#include "enemy/generic_way_point_movement.h"
#include "engine/core/run_state.h"
#include "levels/sequence_guard.h"

namespace eng {
class Animator;
class SoundSource;
}  // namespace eng

struct ChildinBathroomRun : seq::OnceRun {
  bool walking = false;
};

class ChildinBathroom : public GenericWayPointMovement, private eng::FreshOnCopy<ChildinBathroomRun> {
 public:
  eng::Ref<eng::GameObject> particleEffect, targetObject, targetObject2, endCinematic;
  eng::Ref<eng::Animator> childAnimator;
  eng::Ref<eng::SoundSource> angerSound;

  static void reflect(eng::TypeBuilder<ChildinBathroom>& t);
  void onActivate() override;
  void onFrame() override;
  void PerformAction() override;

  void EnableScene1();
  void EnableScene1Again();
  void EnableEndCinematic();
  void EnableTarget();
  void DisableMySelf();

 private:
  void setState(int state);
  void setChildren(bool on);
};
