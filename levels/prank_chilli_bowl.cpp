/*
 * The first arrival runs one timed routine: the cup vanishes after 3 seconds, returns with the
 * spoken line after 5, and the run starts after 9. Finish follows 15 seconds of game time later
 * and asks for the win.
 */
#include "levels/prank_chilli_bowl.h"

#include "enemy/enemy_animation_controller.h"
#include "enemy/way_point.h"
#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "levels/prank_support.h"

void ChilliBowl::reflect(eng::TypeBuilder<ChilliBowl>& t) {
  t.field("Cup", &ChilliBowl::Cup).field("once", &ChilliBowl::once).field("dialogue", &ChilliBowl::dialogue)
      .method("Finish", &ChilliBowl::Finish);
}

void ChilliBowl::OnInteraction() {
  // Here once is true until the first arrival and false from then on, so later arrivals cannot
  // start a second routine or raise the time scale again.
  if (!once) return;
  once = false;
  prank::enlargePictureInPicture(world());
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(false);
  startRoutine(eat());
}

eng::Routine ChilliBowl::eat() {
  co_await eng::wait(3.0f);
  if (eng::GameObject* cup = Cup.get()) cup->setActive(false);
  co_await eng::wait(2.0f);
  if (eng::GameObject* cup = Cup.get()) cup->setActive(true);
  if (eng::SoundSource* d = dialogue.get()) d->play();
  co_await eng::wait(4.0f);
  if (auto* wp = getComponent<WayPoint>()) {
    // The waypoint on this same object is rewritten to a run with no wait, so it agrees with the
    // animation set directly on the enemy below.
    wp->animationToPlay = Enemy_States::Run;
    wp->waitTime = 0;
  }
  // The end screens put the time scale back to 1.
  world().setTimeScale(world().timeScale() + 2.0f);
  if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY))
    if (auto* anim = e->getComponent<EnemyAnimationController>()) anim->ChnageAnimationState(Enemy_States::Run);
  // The wait is in game time, which now runs faster: from a scale of 1 raised to 3, these 15
  // seconds last about 5 real ones.
  callLater("Finish", 15.0f);
}

void ChilliBowl::Finish() { prank::winAfter(*this, 0); }

GLOOM_COMPONENT(ChilliBowl, EnemyInteraction);
