#pragma once
// Images and outlines that draw the eye: a sprite that blinks between two pictures, an image that
// flicks on and off, a white flash over the whole screen, and an outline that pulses.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace eng {
class Image;
}

// Swaps its image between `two` and `One` every `speed` seconds while its object is on.
class Blink : public eng::Component {
 public:
  std::string One, two;  // sprite names
  float speed = 0.2f;

  static void reflect(eng::TypeBuilder<Blink>& t);
  void onActivate() override;

 private:
  eng::Routine blink(eng::Ref<eng::Image> image);
};

// Flicks the image on `obj` on and off every `speed` seconds, from its first frame on.
class SwitchOnOff : public eng::Component {
 public:
  float speed = 1;
  eng::Ref<eng::GameObject> obj;

  static void reflect(eng::TypeBuilder<SwitchOnOff>& t);
  void onFirstFrame() override;

 private:
  eng::Routine flick(eng::Ref<eng::Image> image);
};

// A white flash: `startDelay` after its first frame the border shows, the flash fades in, holds
// for 0.4 s and fades out again (0.2 s each way at the default speed).
class FadeInOut : public eng::Component {
 public:
  eng::Ref<eng::Image> flash;
  float inc = 0;  // the flash's current alpha
  float startDelay = 2;
  float speed = 5;
  eng::Ref<eng::GameObject> Border;

  static void reflect(eng::TypeBuilder<FadeInOut>& t);
  void onFirstFrame() override;

 private:
  eng::Routine fade();
  void setAlpha();
};

// Pulses the "_Outline" width of its own mesh's material between 0 and `limit` while
// `shouldAnimate` is set.
class ChangeOutlineScript : public eng::Component {
 public:
  bool shouldAnimate = true;
  float magnitude = 0;
  float speed = 0.2f;
  float limit = 0.1f;

  static void reflect(eng::TypeBuilder<ChangeOutlineScript>& t);
  void onFirstFrame() override;
  void onFrame() override;
  float outline() const;
};
