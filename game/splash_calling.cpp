#include "game/splash_calling.h"

#include "engine/core/world.h"
#include "game/unbuilt_parts.h"

GLOOM_COMPONENT(SplashCalling, eng::Component);

void SplashCalling::reflect(eng::TypeBuilder<SplashCalling>&) {}

// The cross-promotion manager is reached by name: the game runs without it until it is built in.
void SplashCalling::onFirstFrame() {
  unbuilt::callFirst(world(), unbuilt::kShowPromotionSplash);
}
