#include "game/splash_calling.h"

#include "engine/core/world.h"

GLOOM_COMPONENT(SplashCalling, eng::Component);

void SplashCalling::reflect(eng::TypeBuilder<SplashCalling>&) {}

// The cross-promotion manager is reached by name: the game runs without it until it is built in.
void SplashCalling::onFirstFrame() {
  if (eng::Component* promo = world().findObjectOfType("CP_AdsManager")) promo->call("ShowSplash");
}
