/*
 * Plays a scare in two halves: onTriggerEnter freezes Gloomling and starts the squeaks, and
 * disractAfterTime releases it and sends it running. The child reference carries who stepped on
 * the cushion from one half to the other, and isscared keeps the chase loop from going on in
 * between. Nothing clears spent_, so later steps are ignored.
 */
#include "enemy/play_woophee_sound.h"

#include "enemy/distract_target.h"
#include "enemy/enemy_animation_controller.h"
#include "enemy/neighbour_controller.h"
#include "enemy/see_and_distract_enemy.h"
#include "enemy/way_point_movement.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/sphere_collider.h"
#include "game/constant.h"

void PlayWoopheeSound::reflect(eng::TypeBuilder<PlayWoopheeSound>& t) {
  t.field("child", &PlayWoopheeSound::child).method("disractAfterTime", &PlayWoopheeSound::disractAfterTime);
}

void PlayWoopheeSound::onFirstFrame() {
  myAudioSources.clear();
  for (eng::SoundSource* s : gameObject().getComponentsInChildren<eng::SoundSource>())
    myAudioSources.emplace_back(*s);
}

void PlayWoopheeSound::onTriggerEnter(eng::Component& other) {
  if (spent_ || !other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  eng::log::info("h1");
  child = eng::Ref<eng::GameObject>(other.gameObject());
  startRoutine(playSounds());
  auto* patrol = other.gameObject().getComponent<WayPointMovement>();
  if (patrol) patrol->StopEncounterCode();
  if (auto* see = world().findObjectOfType<SeeAndDistractEnemy>()) see->StopDistractCode();
  if (auto* agent = other.gameObject().getComponent<eng::NavAgent>()) agent->speed = 0;
  // A running chasePlayer sees this at its next check and stops.
  if (auto* chase = other.gameObject().getComponent<NeighbourController>()) chase->isscared = true;
  if (auto* anim = other.gameObject().getComponent<EnemyAnimationController>())
    anim->ChnageAnimationState(Enemy_States::Scared);
  // Once is enough: a second step on the cushion within the three seconds changes nothing.
  spent_ = true;
  callLater("disractAfterTime", 3.0f);
}

eng::Routine PlayWoopheeSound::playSounds() {
  for (size_t i = 0; i < myAudioSources.size(); ++i) {
    // The wait comes before each sound but the first, so three sounds start at 0, 2 and 4 s, the
    // last one after Gloomling has been released at 3 s.
    if (i > 0) co_await eng::wait(2.0f);
    if (eng::SoundSource* s = myAudioSources[i].get()) s->play();
  }
}

void PlayWoopheeSound::disractAfterTime() {
  eng::log::info("h2");
  eng::GameObject* c = child.get();
  if (!c) return;
  auto* chase = c->getComponent<NeighbourController>();
  if (chase) {
    // The scare ended any chase; a capture already under way keeps the level lost.
    chase->isAlert = false;
  }
  if (auto* patrol = c->getComponent<WayPointMovement>()) {
    // An alert may have switched the patrol off, so it is enabled before it is told where to run.
    patrol->setEnabled(true);
    WayPoint* first = patrol->wayPointsData.empty() ? nullptr : patrol->wayPointsData.front().get();
    if (first) patrol->Distract(first->transform().position(), Enemy_States::Run, 2.0f);
    else enemy::reportUnusable(*this, "Gloomling's patrol has no first waypoint to run to");
  }
  if (auto* sphere = getComponent<eng::SphereCollider>()) sphere->setEnabled(false);
  // By now isAlert is false, so lowering this cannot let the old chase go on.
  if (chase) chase->isscared = false;
}

GLOOM_COMPONENT(PlayWoopheeSound, eng::Component);
