/*
 * The first frame finds the chandelier's body and the HUD; entering the volume later uses those
 * stored references. The fall is plain physics: gravity is turned on for the body, and a routine
 * waits before showing the win.
 */
#include "levels/prank_gravity.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "hud/hud.h"
#include "levels/prank_support.h"

void Gravity::reflect(eng::TypeBuilder<Gravity>& t) {
  t.field("cat", &Gravity::cat).field("point", &Gravity::point).field("chandler", &Gravity::chandler)
      .field("mhud", &Gravity::mhud);
}

void Gravity::onFirstFrame() {
  // A tagged object with a body replaces whatever was assigned to chandler; if none is found, the
  // assigned reference stays.
  if (eng::GameObject* c = world().findWithTag("Chandler"))
    if (auto* body = c->getComponent<eng::Rigidbody>()) chandler = eng::Ref<eng::Rigidbody>(*body);
  if (HUD* h = prank::hud(world())) mhud = eng::Ref<HUD>(*h);
}

void Gravity::onTriggerEnter(eng::Component& other) {
  // Gloomling's object goes by its name here, not its tag.
  if (other.gameObject().name() != "Neighbor") return;
  eng::GameObject* c = cat.get();
  // The cat must be active along with all its parents at the moment of entry; placing it
  // afterwards does nothing until the next entry.
  if (!c || !c->activeInHierarchy()) return;
  if (eng::GameObject* p = point.get()) p->setActive(false);
  if (eng::Rigidbody* body = chandler.get()) body->setGravity(true);
  startRoutine(winLater());
}

eng::Routine Gravity::winLater() {
  co_await eng::wait(3.0f);
  if (HUD* h = mhud.get()) h->ShowLevelWin();
}

GLOOM_COMPONENT(Gravity, eng::Component);
