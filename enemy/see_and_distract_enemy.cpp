/*
 * Lets the enemy notice the player at close range and come over. Entering the trigger starts a
 * polling routine; a clear sight line halts the enemy, and a call queued for four seconds later
 * either hands it to WayPointMovement::DistractWithTrack or gives it back its old speed and
 * animation. stopped_ marks a halt whose saved values are still to be restored. After a sighting
 * the volume stays off until ResumeMovement or ResetValues switches it on again.
 */
#include "enemy/see_and_distract_enemy.h"

#include "enemy/alert_component.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/neighbour_controller.h"
#include "enemy/way_point_movement.h"
#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "game/constant.h"
#include "player/player_controller.h"

void SeeAndDistractEnemy::reflect(eng::TypeBuilder<SeeAndDistractEnemy>& t) {
  t.field("playerController", &SeeAndDistractEnemy::playerController)
      .field("neighbourController", &SeeAndDistractEnemy::neighbourController)
      .field("enemyInRange", &SeeAndDistractEnemy::enemyInRange)
      .method("DistractEnemyToMyPosition", &SeeAndDistractEnemy::DistractEnemyToMyPosition)
      .method("ResumeMovement", &SeeAndDistractEnemy::ResumeMovement)
      .method("ResetValues", &SeeAndDistractEnemy::ResetValues)
      .method("StopDistractCode", &SeeAndDistractEnemy::StopDistractCode);
}

void SeeAndDistractEnemy::onCreate() {
  // A controller already assigned is kept; the search of the world only fills an empty reference.
  if (!playerController) playerController = eng::Ref<PlayerController>(world().findObjectOfType<PlayerController>());
  if (!neighbourController)
    neighbourController = eng::Ref<NeighbourController>(world().findObjectOfType<NeighbourController>());
}

eng::GameObject* SeeAndDistractEnemy::enemyObject() const {
  if (const PlayerController* pc = playerController.get())
    if (eng::GameObject* e = pc->enemy.get()) return e;
  return world().findWithTag(Constant::TAG::ENEMY);
}

bool SeeAndDistractEnemy::enemyAlert() const {
  const NeighbourController* n = neighbourController.get();
  return n && n->isAlert;
}

void SeeAndDistractEnemy::setVolume(bool on) {
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(on);
}

void SeeAndDistractEnemy::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  enemyInRange = true;
  startRoutine(watch(eng::Ref<eng::GameObject>(other.gameObject())));
}

// Ends the polling but cancels no queued call: a DistractEnemyToMyPosition already waiting still
// runs, finds enemyInRange false and, unless a chase has begun, lets the enemy walk on.
void SeeAndDistractEnemy::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  enemyInRange = false;
  stopAllRoutines();
}

// The first look comes 0.4 seconds after entry, then one every 0.4 seconds. The target is held as
// a Ref and read again after each wait, since the object may be gone by then; CanSeeEnemy takes
// null as not seen.
eng::Routine SeeAndDistractEnemy::watch(eng::Ref<eng::GameObject> target) {
  for (;;) {
    co_await eng::wait(0.4f);
    if (!enemyInRange || enemyAlert()) co_return;
    if (CanSeeEnemy(target.get())) {
      EnemyStopAndLookAround(target.get());
      setVolume(false);
      co_return;
    }
  }
}

bool SeeAndDistractEnemy::CanSeeEnemy(eng::GameObject* target) {
  if (!target) return false;
  const PlayerController* pc = playerController.get();
  const eng::GameObject* eye = pc ? pc->pointForMyRaycast.get() : nullptr;
  const eng::Vec3 origin = eye ? eye->transform().position() : transform().position() + eng::Vec3{0, 1.6f, 0};
  // Both ends are lifted off the ground. Without an eye object, a player at (0, 0, 0) and an enemy
  // at (0, 0, 5) give an origin of (0, 1.6, 0), an aim of (0, 1, 5) and a ray along (0, -0.6, 5).
  const eng::Vec3 aim = target->transform().position() + eng::Vec3{0, 1.0f, 0};
  static const eng::LayerMask mask = eng::PhysicsSettings::instance().mask({"House", "Enemy"});
  hit = {};
  // With only the House and Enemy layers in the mask, a wall in between takes the hit and fails
  // the tag test below, while things on other layers do not block the view.
  if (!eng::PhysicsSystem::of(world()).raycast(origin, aim - origin, 100.0f, &hit, mask)) return false;
  return hit.object && hit.object->compareTag(Constant::TAG::ENEMY) && !AlertComponent::hidePlayer && enemyInRange;
}

void SeeAndDistractEnemy::EnemyStopAndLookAround(eng::GameObject* target) {
  if (enemyAlert() || !target) return;
  if (auto* agent = target->getComponent<eng::NavAgent>()) {
    tempNavAgentSpeed = agent->speed;
    agent->speed = 0;
  }
  // Read before the switch to IDLE, so that ResumeMovement brings back the state from before the
  // halt.
  if (auto* anim = target->getComponent<EnemyAnimationController>())
    if (eng::Animator* a = anim->animatorController.get()) enemyAnimationState = a->getInt("State");
  if (auto* anim = target->getComponent<EnemyAnimationController>()) anim->ChnageAnimationState(Enemy_States::IDLE);
  stopped_ = true;
  callLater("DistractEnemyToMyPosition", 4.0f);
}

void SeeAndDistractEnemy::DistractEnemyToMyPosition() {
  eng::GameObject* enemyObj = world().findWithTag(Constant::TAG::ENEMY);
  if (!enemyObj) return;
  // A chase that began meanwhile owns Gloomling: leave it be.
  if (enemyAlert()) {
    stopped_ = false;
    return;
  }
  // The second look, after the pause: a player who has hidden or got out of range meanwhile is let
  // go.
  if (!enemyInRange || !CanSeeEnemy(enemyObj)) {
    ResumeMovement();
    return;
  }
  // The saved speed and animation are dropped, not restored, because DistractWithTrack sets its
  // own. The volume stays off until TrackEnemyDistract has arrived and calls ResetValues.
  stopped_ = false;
  if (auto* patrol = enemyObj->getComponent<WayPointMovement>()) {
    patrol->StopEncounterCode();
    patrol->DistractWithTrack(transform().position());
  }
}

void SeeAndDistractEnemy::ResumeMovement() {
  // With no halt pending, tempNavAgentSpeed may still be its initial 0 and would pin the enemy to
  // the spot, so then only the volume is switched on.
  if (stopped_) {
    if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY)) {
      if (auto* agent = e->getComponent<eng::NavAgent>()) agent->speed = tempNavAgentSpeed;
      if (auto* anim = e->getComponent<EnemyAnimationController>())
        anim->ChnageAnimationState(static_cast<Enemy_States>(enemyAnimationState));
    }
  }
  stopped_ = false;
  setVolume(true);
}

void SeeAndDistractEnemy::ResetValues() {
  setVolume(true);
  enemyInRange = false;
}

// Forgets the halt along with the queued call, so a later ResumeMovement will not put back old
// values. Speed, animation and volume stay as they are.
void SeeAndDistractEnemy::StopDistractCode() {
  cancelCalls();
  stopAllRoutines();
  stopped_ = false;
}

GLOOM_COMPONENT(SeeAndDistractEnemy, eng::Component);
