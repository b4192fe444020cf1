#include "levels/sequence_level2_player_activate.h"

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
      .method("SetMyselfOff", &Level2PlayerActivate::SetMyselfOff);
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
  kit::setActive(h->Hintbar, true);
  if (eng::GameObject* g = h->gloomling.get()) {
    if (auto* agent = g->getComponent<eng::NavAgent>()) agent->setEnabled(true);
  } else {
    kit::authorError(*this, "the HUD has no gloomling whose walk to start");
  }
}

void Level2PlayerActivate::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  // Walking through the volume again is no second opening; it is quiet because it is expected.
  if (OnceRun::started) return;
  if (!seq::mayStart(*this, *this)) return;
  if (auto* col = gameObject().getComponent<eng::Collider>()) col->setEnabled(false);
  callLater(&Level2PlayerActivate::SetMyselfOff, 3.0f);
}

void Level2PlayerActivate::SetMyselfOff() {
  kit::setActive(footsteps, true);
  if (HUD* h = kit::hud(world())) {
    kit::setActive(h->lookControl, true);
    h->EnableControls();
  }
  if (HintManager* hm = world().findObjectOfType<HintManager>()) hm->UpdateInstruction();
  if (!gameObject().destroyPending()) gameObject().setActive(false);
}

GLOOM_COMPONENT(Level2PlayerActivate, eng::Component);
