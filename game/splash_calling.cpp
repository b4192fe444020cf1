#include "game/splash_calling.h"

#include "engine/core/world.h"
#include "services/cp_ads_manager.h"

GLOOM_COMPONENT(SplashCalling, eng::Component);

void SplashCalling::reflect(eng::TypeBuilder<SplashCalling>&) {}

// The menu asks the cross-promotion for its splash (nothing when the run has no promotion manager).
void SplashCalling::onFirstFrame() {
  if (CP_AdsManager* cp = CP_AdsManager::cp) cp->ShowSplash();
}
