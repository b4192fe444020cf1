/*
 * Runs the wash as a chain in which each step schedules the next, so a step that did not run would
 * end the sequence there. Counted from the trigger, put comes at 0.5 s, wash at 1.5 s, done at 3.5
 * s and Finish at 4.3 s. The door's animator is enabled at the start, steered through its "Anim"
 * integer in between and disabled at the end.
 */
#include "levels/sequence_wash_clothes.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "levels/kit_common.h"
#include "player/player_controller.h"

namespace {
// An unset reference and an object without an Animator both give null, so callers need one test.
eng::Animator* animatorOn(const eng::Ref<eng::GameObject>& o) { return o.get() ? o.get()->getComponent<eng::Animator>() : nullptr; }
}  // namespace

void WashClothes::reflect(eng::TypeBuilder<WashClothes>& t) {
  t.field("door", &WashClothes::door)
      .field("Machine", &WashClothes::Machine)
      .field("DirtyCloth", &WashClothes::DirtyCloth)
      .field("CleanCloth", &WashClothes::CleanCloth)
      .field("place", &WashClothes::place)
      .method("put", &WashClothes::put)
      .method("wash", &WashClothes::wash)
      .method("done", &WashClothes::done)
      .method("Finish", &WashClothes::Finish);
}

void WashClothes::onTriggerEnter(eng::Component& other) {
  // The player's camera rig carries the collider that walks into the machine's volume.
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (seq::OnceRun::started || !seq::mayStart(*this, *this)) return;
  seq::reportUnbound(*this, {{"door", door.get()},
                             {"Machine", Machine.get()},
                             {"DirtyCloth", DirtyCloth.get()},
                             {"CleanCloth", CleanCloth.get()},
                             {"place", place.get()}});
  kit::setActive(DirtyCloth, true);
  if (eng::Animator* d = door.get()) d->setEnabled(true);
  if (eng::Animator* a = animatorOn(DirtyCloth)) a->setEnabled(true);
  callLater(&WashClothes::put, 0.5f);
}

void WashClothes::put() {
  kit::setActive(DirtyCloth, false);
  // "Anim" stays 1 through the wash, until done sets it back to 0 two seconds after the machine
  // starts.
  if (eng::Animator* d = door.get()) d->setInt("Anim", 1);
  callLater(&WashClothes::wash, 1);
}

void WashClothes::wash() {
  if (eng::Animator* m = Machine.get()) m->setEnabled(true);
  callLater(&WashClothes::done, 2);
}

void WashClothes::done() {
  if (eng::Animator* d = door.get()) d->setInt("Anim", 0);
  callLater(&WashClothes::Finish, 0.8f);
}

void WashClothes::Finish() {
  kit::setActive(CleanCloth, true);
  if (eng::Animator* a = animatorOn(CleanCloth)) a->setEnabled(true);
  kit::setActive(place, true);
  // Switched off 0.8 s after done set "Anim" to 0, which leaves the door that long to react before
  // its animator stops.
  if (eng::Animator* d = door.get()) d->setEnabled(false);
  kit::setActive(DirtyCloth, false);
}

GLOOM_COMPONENT(WashClothes, eng::Component);
