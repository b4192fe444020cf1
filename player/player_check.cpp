/*
 * Shows the hide button while the player stands in the volume and copies the hiding position to
 * the GameManagerScript found by tag. Two further methods open and close a tutorial panel,
 * stopping and restarting the world's time with it.
 */
#include "player/player_check.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "game/preference_manager.h"
#include "hud/hud.h"

void PlayerCheck::reflect(eng::TypeBuilder<PlayerCheck>& t) {
  t.field("hideBtn", &PlayerCheck::hideBtn)
      .field("hidePos", &PlayerCheck::hidePos)
      .field("TutorialPanel", &PlayerCheck::TutorialPanel)
      .method("ShowTutorialPanel", &PlayerCheck::ShowTutorialPanel)
      .method("HideTutorialPanel", &PlayerCheck::HideTutorialPanel)
      .method("HideTutorialExit", &PlayerCheck::HideTutorialExit);
}

void PlayerCheck::onCreate() {
  (void)checker;
  // A spot inside a level template cannot name the scene's HUD: it takes the HUD's hide button.
  if (!hideBtn)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
      if (auto* hud = h->getComponent<HUD>()) hideBtn = hud->HideBtn;
  // From level 7 on the button is hidden at creation; up to level 6 its state is left as it is.
  if (Constant::CurrLevel > 6) {
    if (eng::GameObject* b = hideBtn.get()) b->setActive(false);
    hideCheck = false;
  }
}

void PlayerCheck::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  // On level 6 the hide tutorial shows the button itself until it has been played.
  const bool tutorialPending = Constant::CurrLevel == 6 && PreferenceManager::getHideTutorialPlayed() == 0;
  // Holding the button back does not end the handler: the hiding position below is still handed
  // over.
  if (!tutorialPending)
    if (eng::GameObject* b = hideBtn.get()) b->setActive(true);
  const eng::Transform* at = hidePos.get();
  if (!at) return;
  // Taken at the moment of entry, so a hidePos that moves later is picked up at the next entry.
  const eng::Vec3 p = at->position();
  if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
    if (auto* hide = m->getComponent<GameManagerScript>()) hide->movingPosition = p;
  eng::log::info("Hiding position is " + eng::toText(p));
}

void PlayerCheck::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  if (eng::GameObject* b = hideBtn.get()) b->setActive(false);
}

// Scaled time stands still until HideTutorialPanel runs, even when no panel is set.
void PlayerCheck::ShowTutorialPanel() {
  world().setTimeScale(0);
  if (eng::GameObject* p = TutorialPanel.get()) p->setActive(true);
}

// Sets the scale to 1, not to whatever it was before the panel opened.
void PlayerCheck::HideTutorialPanel() {
  world().setTimeScale(1);
  if (eng::GameObject* p = TutorialPanel.get()) p->setActive(false);
}

GLOOM_COMPONENT(PlayerCheck, eng::Component);
