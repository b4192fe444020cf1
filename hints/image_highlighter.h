#pragma once
// A pulsing image: its alpha runs up and down between 0 and `limit`, the colour otherwise kept.

#include "engine/core/component.h"
#include "engine/core/math.h"

class ImageHighlighter : public eng::Component {
 public:
  eng::Color temp;  // the image's colour, taken on the first frame
  bool shouldAnimate = true;
  float magnitude = 0;
  float speed = 1;
  float limit = 0.1f;

  static void reflect(eng::TypeBuilder<ImageHighlighter>& t);
  void onFirstFrame() override;
  void onFrame() override;
};
