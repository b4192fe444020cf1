#pragma once
// The enchanted dining room: plates and cutlery float and bob in the air; a player who walks in is
// frozen, turned to face the room, and a second later everything is hurled at the point the room
// aims at. The level is lost four seconds after entering, hit or not. The bat at the doorway sends
// the objects at the bat instead, which spends the hazard.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "levels/kit_motions.h"

class FlyingObject : public Rotate {
 public:
  float moveSpeed = 0.2f;
  float move_Y_Offset = 0.15f;
  eng::Vec3 pointA, pointB;
  bool reverseMove = false;
  bool moveThisObject = true;
  float startTime = 0, journeyLength = 0, distCovered = 0, fracJourney = 0;

  static void reflect(eng::TypeBuilder<FlyingObject>& t);
  void onFirstFrame() override;
  void onFrame() override;
};

struct FlyingObjectsRun {
  bool thrown = false;
};

class FlyingObjectsHandler : public eng::Component, private eng::FreshOnCopy<FlyingObjectsRun> {
 public:
  float forceMagnitude = -20;  // negative: the objects are pulled towards the point
  float radius = 20;
  std::vector<eng::Ref<FlyingObject>> flyingObjects;
  eng::Ref<eng::Transform> pointToThrow;
  bool playerCollide = false;

  static void reflect(eng::TypeBuilder<FlyingObjectsHandler>& t);
  void onActivate() override;
  void onTriggerEnter(eng::Component& other) override;
  void onFrame() override;

  void ThrowObjects();
  bool thrown() const { return FlyingObjectsRun::thrown; }
};
