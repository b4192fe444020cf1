/*
 * Drives a timed cut-scene whose middle part depends on a walk. Activation queues EnableScene1 at
 * 2 s and the closing shot at 20 s; EnableScene1 queues EnableScene1Again 3.5 s later, which
 * starts the walk. The inherited onFrame runs only while the walking flag is set, and
 * PerformAction clears that flag and queues the last two steps. DisableMySelf undoes what
 * EnableScene1 did to the HUD buttons and the player's view, so those two must stay paired.
 */
#include "levels/sequence_childin_bathroom.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "hud/hud.h"

namespace {
// The figure's animation states, as its state machine numbers them.
constexpr int kRun = 2;
constexpr int kScream = 15;
constexpr int kSuperMagic = 18;
}  // namespace

void ChildinBathroom::reflect(eng::TypeBuilder<ChildinBathroom>& t) {
  t.field("particleEffect", &ChildinBathroom::particleEffect)
      .field("targetObject", &ChildinBathroom::targetObject)
      .field("targetObject2", &ChildinBathroom::targetObject2)
      .field("endCinematic", &ChildinBathroom::endCinematic)
      .field("childAnimator", &ChildinBathroom::childAnimator)
      .field("angerSound", &ChildinBathroom::angerSound)
      .method("EnableScene1", &ChildinBathroom::EnableScene1)
      .method("EnableScene1Again", &ChildinBathroom::EnableScene1Again)
      .method("EnableEndCinematic", &ChildinBathroom::EnableEndCinematic)
      .method("EnableTarget", &ChildinBathroom::EnableTarget)
      .method("DisableMySelf", &ChildinBathroom::DisableMySelf);
}

void ChildinBathroom::onActivate() {
  // The walk starts with the second part of the scene, not on activation.
  if (!seq::mayStart(*this, *this)) return;
  // Without targetObject2 nothing brings the patrolling Gloomling back once the scene has sent him off.
  seq::reportUnbound(*this, {{"childAnimator", childAnimator.get()},
                             {"particleEffect", particleEffect.get()},
                             {"targetObject", targetObject.get()},
                             {"targetObject2", targetObject2.get()}});
  // The agent stays off until EnableScene1Again, so it does not steer the figure during the
  // scream.
  if (eng::NavAgent* a = navAgent.get()) a->setEnabled(false);
  callLater(&ChildinBathroom::EnableScene1, 2.0f);
  // Counted from activation and not from arrival, so a long walk does not delay it.
  callLater(&ChildinBathroom::EnableEndCinematic, 20.0f);
}

void ChildinBathroom::onFrame() {
  if (ChildinBathroomRun::walking) GenericWayPointMovement::onFrame();
}

void ChildinBathroom::setState(int state) {
  if (eng::Animator* a = childAnimator.get()) a->setInt("State", state);
}

void ChildinBathroom::setChildren(bool on) {
  eng::Transform& t = transform();
  for (size_t i = 0; i < t.childCount() && i < 2; ++i) {
    eng::GameObject& c = t.child(i)->gameObject();
    if (!c.destroyPending()) c.setActive(on);
  }
}

void ChildinBathroom::EnableScene1() {
  // The level can end in the 2 s since activation; returning here leaves the HUD and the view
  // untouched and never queues the walk.
  if (kit::levelOver(world())) return;
  seq::showHudButtons(world(), false);
  if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(true);
  kit::setPlayerView(world(), false);
  if (HUD* h = kit::hud(world())) kit::setActive(h->gloomling, false);
  setState(kScream);
  seq::play(angerSound);
  callLater(&ChildinBathroom::EnableScene1Again, 3.5f);
}

void ChildinBathroom::EnableScene1Again() {
  kit::setActive(particleEffect, true);
  eng::NavAgent* agent = navAgent.get();
  eng::Transform* dest = destination.get();
  // With no agent or destination there is no walk to finish, so the arrival step is called
  // directly and the scene still reaches DisableMySelf, which gives the view back.
  if (!agent || !dest) {
    kit::authorError(*this, "navAgent or destination is not set; the figure casts its spell where it stands");
    isActionDone = true;
    PerformAction();
    return;
  }
  agent->setEnabled(true);
  agent->setDestination(dest->position());
  ChildinBathroomRun::walking = true;
  setState(kRun);
}

void ChildinBathroom::PerformAction() {
  ChildinBathroomRun::walking = false;
  if (eng::NavAgent* a = navAgent.get()) a->speed = 0;
  setState(kSuperMagic);
  // If the figure arrives at 9 s, the conjured object shows at 11 s and the scene is cleared at 13
  // s.
  callLater(&ChildinBathroom::EnableTarget, 2.0f);
  callLater(&ChildinBathroom::DisableMySelf, 4.0f);
}

void ChildinBathroom::EnableTarget() { kit::setActive(targetObject, true); }

void ChildinBathroom::DisableMySelf() {
  seq::showHudButtons(world(), true);
  setChildren(false);
  kit::setPlayerView(world(), true);
  kit::setActive(targetObject2, true);
}

void ChildinBathroom::EnableEndCinematic() { kit::setActive(endCinematic, true); }

GLOOM_COMPONENT(ChildinBathroom, GenericWayPointMovement);
