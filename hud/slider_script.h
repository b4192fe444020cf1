#pragma once
// The look-sensitivity slider of the settings popup. The value lives in `sliderValue`, shared by the
// whole game (the player's look speeds are reset to it), and in the preferences (PreferenceManager).

#include "engine/core/component.h"

namespace eng {
class Slider;
}

class SliderScript : public eng::Component {
 public:
  eng::Ref<eng::Slider> slider;

  // The stored key's default, so the look speeds are sane even before any slider has started.
  static inline float sliderValue = 250.0f;
  static constexpr float kDefault = 250.0f;

  static void reflect(eng::TypeBuilder<SliderScript>& t);

  void onCreate() override;
  void onFirstFrame() override;
  void changevalue();
};
