#pragma once
// Gloomling's sight: a sphere trigger volume on this object plus a ray from the eye point. While the
// player's body is inside the volume a ray is cast every 0.4 s; the first clear hit raises the alert.
// There is no angle test: the shape and placement of the volume decide where Gloomling looks.
// The volume reacts to the player alone, so it leaves the Enemy layer out of its pairs: when a crowd
// of Gloomlings converges on the player, each body inside every other's sight would otherwise be a
// pair to track and an enter and leave to deliver, for nothing.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

class AlertComponent;

class LineOfSight : public eng::Component {
 public:
  static constexpr float kRayLength = 9.0f;
  static constexpr float kSightInterval = 0.4f;

  eng::Ref<eng::GameObject> playercam;
  bool isMom = false;
  bool isDad = false;
  bool isUncle = false;
  eng::RaycastHit hit;
  bool targetInLineOFSight = false;
  eng::Ref<eng::GameObject> pointForRaycast;
  eng::Ref<AlertComponent> alertComp;
  eng::Ref<eng::GameObject> _target;

  static void reflect(eng::TypeBuilder<LineOfSight>& t);
  void onActivate() override;
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  // The ray test: from the eye point to 1.0 above the target's feet, at most 9 units, against the
  // layers "house" and "Player"; true when the player is hit first and is not hiding. A player whose
  // body holds the eye point is seen without a ray.
  bool canSeePlayer(eng::GameObject* target);

 private:
  eng::Routine locateTarget();
};
