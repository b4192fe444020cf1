#include "services/app_controller_ads.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

void AppControllerAds::useScreen(eng::Vec2 size) {
  // A zero size (no window yet) would turn every conversion into a division by zero.
  if (size.x > 0 && size.y > 0) screen_ = size;
}

void AppControllerAds::useScreenOf(eng::World& w) {
  if (auto* ui = w.system<eng::UiSystem>()) useScreen(ui->screenSize());
}

// Through a percentage of the reference (or screen) size, as the layouts were drawn.
float AppControllerAds::getMWidth(float x) { return x * 100.0f / 720.0f * screen_.x / 100.0f; }
float AppControllerAds::getMHeight(float y) { return y * 100.0f / 1280.0f * screen_.y / 100.0f; }
float AppControllerAds::getRWidth(float x) { return x * 100.0f / screen_.x * 720.0f / 100.0f; }
float AppControllerAds::getRHeight(float y) { return y * 100.0f / screen_.y * 1280.0f / 100.0f; }
