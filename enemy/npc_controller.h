#pragma once
// A guard: patrols (WayPointMovementNPC), can be tapped (the one called "Penelope" calls every guard
// to the player; a guard with something in its pocket drops it), chases a target it is alerted to
// until it is within reach or the target gets too far away, and can be stunned for a while.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "enemy/animation_states.h"

namespace eng {
class NavAgent;
}
class WayPointMovementNPC;
class Animation_Controller;
class SoundManager;

class NPC_Controller : public eng::Component {
 public:
  eng::Ref<WayPointMovementNPC> wayPointMovement;
  eng::Ref<eng::NavAgent> NavAgent;
  float StoppingDistanceForPlayer = 2;  // not consulted
  float distanceForPlayerCatch = 1.25f;
  float escapeRange = 35;
  eng::Ref<Animation_Controller> npcAnimationController;
  eng::Ref<SoundManager> soundMgr;
  bool isAlert = false;
  bool stunned = false;
  eng::Ref<eng::GameObject> lineOfSight, PointForStunEffect;  // not consulted
  eng::Ref<eng::GameObject> PocketObject;
  bool resetPlayer = false;  // not consulted
  ANIMATION_STATES NPC_rehabilate_State = ANIMATION_STATES::IDLE;
  float NPC_rehabilate_NavAgentSpeed = 0;
  eng::Ref<eng::GameObject> Target;

  static void reflect(eng::TypeBuilder<NPC_Controller>& t);
  void onCreate() override;
  void onFirstFrame() override;

  // A tap on the guard.
  void OnMouseDown();
  void AlertAllGuards();
  void Alert(eng::GameObject* target);
  void StopChasing() {}
  void onPlayerEscapeTheRange();
  void onLevelFailed() {}
  void Stunned(float stunTime);
  void NPC_Rehabilitation();
  void Rehabilitation_2();
  void EnablePocketObj();

  bool chasing() const { return chasing_; }

 private:
  eng::Routine chasePlayer();
  eng::Routine escapeNextFrame();
  bool chasing_ = false;
};
