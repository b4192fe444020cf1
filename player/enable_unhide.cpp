/*
 * Reacts only to an object tagged ENEMY; the HUD and the hint manager are looked up by tag on each
 * entry, and a missing one is skipped without holding up the rest.
 */
#include "player/enable_unhide.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"

void EnableUnhide::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::ENEMY)) return;
  Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":UnHideTutorial:Start");
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
    if (auto* hud = h->getComponent<HUD>()) hud->EnableUnHideTutorialPanel();
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
    if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
  // PlayerCheck reads this value: on level 6 its hide button is held back while it is 0.
  PreferenceManager::setHideTutorialPlayed(1);
}

GLOOM_COMPONENT(EnableUnhide, eng::Component);
