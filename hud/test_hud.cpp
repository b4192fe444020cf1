/*
 * Shows or hides a button on request and empties an image's fill in small timed steps.
 * ImageFilling() returns at once while drain() carries on as a routine.
 */
#include "hud/test_hud.h"

#include "engine/ui/image.h"

GLOOM_COMPONENT(TestHud, eng::Component);

void TestHud::reflect(eng::TypeBuilder<TestHud>& t) {
  t.field("interactionBtn", &TestHud::interactionBtn)
      .field("filledImage", &TestHud::filledImage)
      .field("amount", &TestHud::amount)
      .method("ShowInteractionBtn", &TestHud::ShowInteractionBtn)
      .method("HideInteractionBtn", &TestHud::HideInteractionBtn)
      .method("ImageFilling", &TestHud::ImageFilling);
}

void TestHud::ShowInteractionBtn() {
  if (eng::GameObject* b = interactionBtn.get()) b->setActive(true);
}

void TestHud::HideInteractionBtn() {
  if (eng::GameObject* b = interactionBtn.get()) b->setActive(false);
}

void TestHud::ImageFilling() { startRoutine(drain()); }

eng::Routine TestHud::drain() {
  // The image is fetched again after each wait, so the routine ends if it has gone.
  while (eng::Image* img = filledImage.get()) {
    // Steps of 0.01 in floating point may not land exactly on 0, hence the small margin.
    if (img->fillAmount() <= 0.001f) break;
    img->setFillAmount(img->fillAmount() - 0.01f);
    co_await eng::wait(0.01f);
  }
}
