#include "levels/sequence_level2_player_activate.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"

void Level2PlayerActivate::reflect(eng::TypeBuilder<Level2PlayerActivate>& t) {
  t.field("footsteps", &Level2PlayerActivate::footsteps)
      .field("hud", &Level2PlayerActivate::hud)
      .field("mom", &Level2PlayerActivate::mom)
      .field("timeLimit", &Level2PlayerActivate::timeLimit)
      .method("SetMyselfOff", &Level2PlayerActivate::SetMyselfOff)
      .method("OpeningTimeLimit", &Level2PlayerActivate::OpeningTimeLimit);
}

void Level2PlayerActivate::onFirstFrame() {
  if (!mom) mom = eng::Ref<eng::GameObject>(world().findWithTag("MomHead"));
  HUD* h = kit::hud(world());
  if (h && !hud) hud = eng::Ref<eng::GameObject>(h->gameObject());
  if (!h) {
    kit::authorError(*this, "no HUD in the scene; the player is not frozen");
    return;
  }
  h->DisablePlayerControls();
  frozen_ = true;
  showHintbarOnly();
  if (timeLimit > 0) callLater(&Level2PlayerActivate::OpeningTimeLimit, timeLimit);
  if (eng::GameObject* g = h->gloomling.get()) {
    if (auto* agent = g->getComponent<eng::NavAgent>()) agent->setEnabled(true);
  } else {
    kit::authorError(*this, "the HUD has no gloomling whose walk to start");
  }
}

void Level2PlayerActivate::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  // His body walking in, not the reach of his sight.
  if (auto* col = dynamic_cast<eng::Collider*>(&other); col && col->isTrigger) return;
  // Walking through the volume again is no second opening; it is quiet because it is expected.
  if (OnceRun::started) return;
  if (!seq::mayStart(*this, *this)) return;
  if (auto* col = gameObject().getComponent<eng::Collider>()) col->setEnabled(false);
  cancelCalls("OpeningTimeLimit");
  callLater(&Level2PlayerActivate::SetMyselfOff, 3.0f);
}

void Level2PlayerActivate::OpeningTimeLimit() {
  if (!frozen_ || OnceRun::started) return;
  kit::authorError(*this, "Gloomling did not come through within " + eng::toText(timeLimit) +
                              " s; the controls are handed back");
  OnceRun::started = true;
  SetMyselfOff();
}

void Level2PlayerActivate::showHintbarOnly() {
  HUD* h = kit::hud(world());
  if (!h) return;
  kit::setActive(h->joyStickControl, false);
  // The bar lives in the hint panel, which the freeze hides with the other controls.
  if (eng::GameObject* bar = h->Hintbar.get()) {
    if (eng::Transform* panel = bar->transform().parent()) kit::setActive(eng::Ref<eng::GameObject>(panel->gameObject()), true);
    bar->setActive(true);
  }
}

void Level2PlayerActivate::onLateFrame() {
  // The opening shot hides and then hands back the controls on its own clock: until Gloomling is in,
  // the stick stays away and the hint bar stays up.
  if (frozen_) showHintbarOnly();
}

void Level2PlayerActivate::SetMyselfOff() {
  frozen_ = false;
  cancelCalls("OpeningTimeLimit");
  kit::setActive(footsteps, true);
  if (HUD* h = kit::hud(world())) {
    kit::setActive(h->lookControl, true);
    h->EnableControls();
  }
  if (HintManager* hm = world().findObjectOfType<HintManager>()) hm->UpdateInstruction();
  if (!gameObject().destroyPending()) gameObject().setActive(false);
}

GLOOM_COMPONENT(Level2PlayerActivate, eng::Component);
