/*
 * Activation starts the tilt and queues ActiveSauce at 0.5 s, which queues Finish 1.5 s later, so
 * the object hides itself 2 s after it came on.
 */
#include "levels/sequence_pour_cup.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

void PourCup::reflect(eng::TypeBuilder<PourCup>& t) {
  t.field("Sauce", &PourCup::Sauce)
      .field("Particle", &PourCup::Particle)
      .method("ActiveSauce", &PourCup::ActiveSauce)
      .method("Finish", &PourCup::Finish);
}

void PourCup::onActivate() {
  if (!seq::mayStart(*this, *this)) return;
  kit::setActive(Particle, false);
  eng::Vec3 e = transform().localEulerAngles();
  // Adds 60 to the current local x angle, so 10 becomes 70; the sauce at 0.5 s appears before the
  // 0.7 s turn is complete.
  eng::tween::localRotateTo(transform(), {e.x + 60, e.y, e.z}, 0.7f);
  callLater(&PourCup::ActiveSauce, 0.5f);
}

void PourCup::ActiveSauce() {
  kit::setActive(Sauce, true);
  callLater(&PourCup::Finish, 1.5f);
}

void PourCup::Finish() {
  kit::setActive(Sauce, false);
  if (!gameObject().destroyPending()) gameObject().setActive(false);
}

GLOOM_COMPONENT(PourCup, eng::Component);
