/*
 * Runs on the first frame, and the order counts: the optional wipe comes before the menu load is
 * asked for, so the menu finds the store already cleared.
 */
#include "game/splash.h"

#include "engine/core/world.h"
#include "game/constant.h"
#include "game/preference_manager.h"

GLOOM_COMPONENT(Splash, eng::Component);

void Splash::reflect(eng::TypeBuilder<Splash>& t) { t.field("deletePref", &Splash::deletePref); }

void Splash::onFirstFrame() {
  if (deletePref) PreferenceManager::DeleteAll();
  Constant::LogDesignEvent("Splash");
  world().loadScene(std::string(Constant::SCENE::MAIN_MENU));
}
