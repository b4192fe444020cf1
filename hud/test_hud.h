#pragma once
// The pin-object detector's button and a draining fill.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Image;
}

class TestHud : public eng::Component {
 public:
  eng::Ref<eng::GameObject> interactionBtn;
  eng::Ref<eng::Image> filledImage;
  float amount = 0;

  static void reflect(eng::TypeBuilder<TestHud>& t);
  void ShowInteractionBtn();
  void HideInteractionBtn();
  // Empties the fill by 0.01 every 0.01 seconds.
  void ImageFilling();

 private:
  eng::Routine drain();
};
