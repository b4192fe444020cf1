/*
 * Looks the HUD up once on the first frame, then runs the delayed win as a coroutine.
 */
#include "game/finish.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"

GLOOM_COMPONENT(Finish, eng::Component);

void Finish::reflect(eng::TypeBuilder<Finish>& t) { t.field("reached", &Finish::reached).field("show", &Finish::show); }

void Finish::onFirstFrame() {
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) hud_ = eng::Ref<HUD>(h->getComponent<HUD>());
}

void Finish::onTriggerEnter(eng::Component& other) {
  const eng::GameObject* r = reached.get();
  // `reached` is tested at the moment of entry: walking in too early starts nothing, and another
  // entry is needed.
  if (other.gameObject().name() == "Neighbor" && r && r->activeInHierarchy()) startRoutine(winLater());
}

eng::Routine Finish::winLater() {
  co_await eng::wait(10);
  if (HUD* h = hud_.get()) h->ShowLevelWin();
}
