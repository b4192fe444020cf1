/*
 * Plays out the end of the murder room as soon as its object is activated. onActivate() finds the
 * target and the HUD, then takes one of two paths. With the attack off it only schedules the win;
 * otherwise it turns the camera to the first weapon, schedules the hit overlay and the throw, and
 * asks the HUD for the failure. The steps follow fixed times and none waits for a weapon to touch
 * the player.
 */
#include "levels/effects_throw_weapon.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "hud/hud.h"

namespace {
std::string where(const eng::Component& c) {
  return "'" + c.gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) + ")";
}
}  // namespace

void ThrowWeaponToPlayer::reflect(eng::TypeBuilder<ThrowWeaponToPlayer>& t) {
  t.field("forceMagnitude", &ThrowWeaponToPlayer::forceMagnitude)
      .field("radius", &ThrowWeaponToPlayer::radius)
      .field("shouldAttackOnPlayer", &ThrowWeaponToPlayer::shouldAttackOnPlayer)
      .field("weapons", &ThrowWeaponToPlayer::weapons)
      .field("pointToThrow", &ThrowWeaponToPlayer::pointToThrow)
      .method("AttackOnPlayer", &ThrowWeaponToPlayer::AttackOnPlayer)
      .method("ShowHitOverlay", &ThrowWeaponToPlayer::ShowHitOverlay)
      .method("ShowLevelWin", &ThrowWeaponToPlayer::ShowLevelWin);
}

void ThrowWeaponToPlayer::onActivate() {
  // A target found by name replaces the one set in the level.
  if (eng::GameObject* target = world().find("targetForFloatingObjects"))
    pointToThrow = eng::Ref<eng::Transform>(target->transform());
  else
    eng::log::error("ThrowWeaponToPlayer on " + where(*this) +
                    ": the scene has no object named 'targetForFloatingObjects'; the weapons drop instead");
  HUD* hud = world().findObjectOfType<HUD>();
  // Checked before anything is scheduled, so no attack starts that couldn't end the level.
  if (!hud) {
    eng::log::error("ThrowWeaponToPlayer on " + where(*this) + ": no HUD to end the level through");
    return;
  }
  if (!shouldAttackOnPlayer) {
    callLater(&ThrowWeaponToPlayer::ShowLevelWin, 2.0f);
    return;
  }
  eng::GameObject* first = weapons.empty() ? nullptr : weapons.front().get();
  if (!first) eng::log::error("ThrowWeaponToPlayer on " + where(*this) + ": no first weapon to face");
  if (eng::GameObject* cam = world().findWithTag(Constant::TAG::PLAYER_CAM))
    if (first) eng::tween::lookAt(cam->transform(), first->transform().position(), 0.5f);
  // Counted from activation, the camera turn takes 0.5 s, the overlay comes at 1 s and the weapons
  // fly at 2 s.
  callLater(&ThrowWeaponToPlayer::AttackOnPlayer, 2.0f);
  callLater(&ThrowWeaponToPlayer::ShowHitOverlay, 1.0f);
  hud->LevelFailed(3.0f);
}

void ThrowWeaponToPlayer::AttackOnPlayer() {
  eng::Transform* target = pointToThrow.get();
  for (auto& ref : weapons) {
    eng::GameObject* w = ref.get();
    if (!w) {
      eng::log::error("ThrowWeaponToPlayer on " + where(*this) + ": a weapon in its list is missing");
      continue;
    }
    // Detached so that the weapon flies by itself and isn't carried along by a parent.
    w->transform().setParent(nullptr, true);
    // Has to be solid before the rebuild below, as a trigger would pass through whatever it meets.
    if (auto* col = w->getComponent<eng::Collider>()) {
      col->setEnabled(true);
      col->isTrigger = false;
    }
    auto* body = w->getComponent<eng::Rigidbody>();
    if (!body) body = &w->addComponent<eng::Rigidbody>();
    // Forces don't move a kinematic body, so this comes before the push.
    body->setKinematic(false);
    // Rebuilt now, so the push lands on the solid, moving body and is not lost to a later rebuild.
    eng::PhysicsSystem::of(world()).bodyChanged(*w);
    // The negative default force pulls towards the point instead of pushing away. Without a target
    // the weapon is still freed but gets no push.
    if (target) body->addExplosion(forceMagnitude, target->position(), radius);
  }
}

void ThrowWeaponToPlayer::ShowHitOverlay() {
  // Looked up again because the HUD may have gone in the time since activation.
  if (HUD* hud = world().findObjectOfType<HUD>()) hud->ShowHitOverlay();
}

void ThrowWeaponToPlayer::ShowLevelWin() {
  if (HUD* hud = world().findObjectOfType<HUD>()) hud->ShowLevelWin();
}

GLOOM_COMPONENT(ThrowWeaponToPlayer, eng::Component);
