/*
 * Works in two steps joined by a delayed call: onTriggerEnter reacts to the weapon, and Redirect
 * finishes the scene. Both look up the enemy and the charm by tag afresh, so no pointer is held
 * across the delay. The charm is the first child of the tagged holder, and its physics body is the
 * charm's own first child.
 */
#include "levels/minigame_drop_summon_charm.h"

#include "enemy/enemy_animation_controller.h"
#include "enemy/way_point.h"
#include "enemy/way_point_movement.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace {
// Returns null for a null object or one without children, so lookups can be chained unchecked.
eng::GameObject* firstChild(eng::GameObject* o) {
  if (!o) return nullptr;
  eng::Transform* c = o->transform().child(0);
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

void DropSummonCharm::reflect(eng::TypeBuilder<DropSummonCharm>& t) {
  t.field("Redirect_Pos", &DropSummonCharm::Redirect_Pos).method("Redirect", &DropSummonCharm::Redirect);
}

void DropSummonCharm::onFirstFrame() {
  // A level may name the place Gloomling flees to with a tag; otherwise the editor's choice stands.
  if (eng::GameObject* o = world().findWithTag("LEVEL16WayPoint")) {
    // A tagged object that has no WayPoint leaves the editor's choice in place.
    if (auto* wp = o->getComponent<WayPoint>()) Redirect_Pos = wp;
  }
}

void DropSummonCharm::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("Weapon")) return;
  if (eng::GameObject* enemy = world().findWithTag("Enemy")) {
    if (auto* anim = enemy->getComponent<EnemyAnimationController>()) anim->ChnageAnimationState(Enemy_States::Scared);
  }
  // Runs even though this object is switched off below.
  callLater(&DropSummonCharm::Redirect, 2.0f);
  eng::GameObject* charm = firstChild(world().findWithTag("SumCharm"));
  if (charm) charm->setActive(true);
  else eng::log::error("DropSummonCharm on '" + gameObject().name() + "': no charm (first child of the object tagged \"SumCharm\")");
  gameObject().setActive(false);
}

void DropSummonCharm::Redirect() {
  eng::GameObject* enemy = world().findWithTag("Enemy");
  WayPointMovement* move = enemy ? enemy->getComponent<WayPointMovement>() : nullptr;
  if (move && Redirect_Pos.get()) move->RedirectPath(Redirect_Pos.get());
  else eng::log::error("DropSummonCharm on '" + gameObject().name() + "': no waypoint or no patrolling Gloomling to send there");
  for (eng::GameObject* w : world().findAllWithTag("Weapon")) w->setActive(false);
  eng::GameObject* charm = firstChild(world().findWithTag("SumCharm"));
  // A charm that is missing or switched off by now has nothing to float.
  if (!charm || !charm->activeSelf()) return;
  if (eng::GameObject* body = firstChild(charm)) {
    if (auto* rb = body->getComponent<eng::Rigidbody>()) {
      // Both calls are needed: without gravity alone, the body would keep drifting at the speed it
      // had gained. As a trigger, its box no longer collides solidly.
      rb->setGravity(false);
      rb->setVelocity({0, 0, 0});
    }
    if (auto* box = body->getComponent<eng::BoxCollider>()) box->isTrigger = true;
  }
}

GLOOM_COMPONENT(DropSummonCharm, eng::Component);
