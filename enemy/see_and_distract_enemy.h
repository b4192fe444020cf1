#pragma once
// Rides on a volume around the player: when Gloomling walks in and the player stands in plain view
// (a clear line from the player's eyes, not hidden), Gloomling stops, looks around for four seconds
// and, if it can still see the player, walks over to where they stand; otherwise it walks on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

class PlayerController;
class NeighbourController;

class SeeAndDistractEnemy : public eng::Component {
 public:
  eng::Ref<PlayerController> playerController;
  eng::Ref<NeighbourController> neighbourController;
  bool enemyInRange = false;
  float tempNavAgentSpeed = 0;
  int enemyAnimationState = 0;
  eng::RaycastHit hit;

  static void reflect(eng::TypeBuilder<SeeAndDistractEnemy>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  bool CanSeeEnemy(eng::GameObject* target);
  void EnemyStopAndLookAround(eng::GameObject* target);
  void DistractEnemyToMyPosition();
  void ResumeMovement();
  void ResetValues();
  void StopDistractCode();

 private:
  eng::Routine watch(eng::Ref<eng::GameObject> target);
  eng::GameObject* enemyObject() const;
  bool enemyAlert() const;
  void setVolume(bool on);
  bool stopped_ = false;
};
