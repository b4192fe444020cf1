/*
 * Makes an image pulse by rewriting its alpha on each animated frame. The starting colour is kept
 * in temp, and the running time in magnitude is folded into a triangle wave.
 */
#include "hints/image_highlighter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

void ImageHighlighter::reflect(eng::TypeBuilder<ImageHighlighter>& t) {
  t.field("temp", &ImageHighlighter::temp)
      .field("shouldAnimate", &ImageHighlighter::shouldAnimate)
      .field("magnitude", &ImageHighlighter::magnitude)
      .field("speed", &ImageHighlighter::speed)
      .field("limit", &ImageHighlighter::limit);
}

void ImageHighlighter::onFirstFrame() {
  if (auto* img = getComponent<eng::Image>()) temp = img->color;
}

void ImageHighlighter::onFrame() {
  if (!shouldAnimate) return;
  magnitude += time().deltaTime() * speed;
  auto* img = getComponent<eng::Image>();
  // A limit of zero would make the fmod below divide by zero and give NaN.
  if (!img || limit <= 0) return;
  // Ping-pong: up from 0 to the limit, back down, and again.
  const float t = std::fmod(std::fabs(magnitude), 2 * limit);
  eng::Color c = temp;
  // With limit 0.1, a magnitude of 0.13 is past the peak and gives 0.2 - 0.13 = 0.07.
  c.a = t <= limit ? t : 2 * limit - t;
  img->setColor(c);
}

GLOOM_COMPONENT(ImageHighlighter, eng::Component);
