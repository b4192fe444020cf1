/*
 * Runs a timed chain that begins on activation. The fuse's move and two timers start together: the
 * water comes on at 1 s and the cinematic at 3 s. cinematicOn then schedules the last step 2 s on,
 * so the parent is switched off at 5 s.
 */
#include "levels/sequence_starttubewell.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

void Starttubewell::reflect(eng::TypeBuilder<Starttubewell>& t) {
  t.field("fuseDestPosition", &Starttubewell::fuseDestPosition)
      .field("waterFall", &Starttubewell::waterFall)
      .field("fuse", &Starttubewell::fuse)
      .field("cinematic2", &Starttubewell::cinematic2)
      .method("waterFallOn", &Starttubewell::waterFallOn)
      .method("cinematicOn", &Starttubewell::cinematicOn)
      .method("setMySelfOff", &Starttubewell::setMySelfOff);
}

void Starttubewell::onActivate() {
  if (!seq::mayStart(*this, *this)) return;
  seq::reportUnbound(*this, {{"waterFall", waterFall.get()}, {"cinematic2", cinematic2.get()}});
  // A missing fuse or destination skips just the move; the water and the cinematic keep their
  // times.
  if (kit::need(*this, fuse, "fuse") && kit::need(*this, fuseDestPosition, "fuseDestPosition"))
    eng::tween::moveTo(fuse.get()->transform(), fuseDestPosition.get()->transform().position(), 1);
  callLater(&Starttubewell::waterFallOn, 1);
  callLater(&Starttubewell::cinematicOn, 3);
}

void Starttubewell::waterFallOn() { kit::setActive(waterFall, true); }

void Starttubewell::cinematicOn() {
  kit::setActive(cinematic2, true);
  callLater(&Starttubewell::setMySelfOff, 2);
}

void Starttubewell::setMySelfOff() {
  // Acts on the parent, which takes its other children out with it; an object with no parent is
  // left as it is.
  if (eng::GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr)
    if (!parent->destroyPending()) parent->setActive(false);
}

GLOOM_COMPONENT(Starttubewell, eng::Component);
