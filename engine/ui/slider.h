#pragma once
// A horizontal slider: a value in [minimum, maximum] (whole numbers if asked). A press or drag
// sets the value from the pointer's place across the slider's rectangle. A change of value raises
// changed with the new value (setValueQuietly does not). If fillRect names a child
// with a UiRect, its right anchor follows the value, as a filled bar.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace eng {

class Slider : public Component, public PointerReceiver {
 public:
  float minimum = 0;
  float maximum = 1;
  bool integersOnly = false;
  bool interactable = true;
  Ref<GameObject> fillRect;
  Listeners<float> changed;

  float value() const { return value_; }
  void setValue(float v);
  void setValueQuietly(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minimum + (maximum - minimum) * math::clamp01(t)); }

  void onCreate() override;
  void onPress(const PointerInfo& e) override { fromPointer(e); }
  void onDragMove(const PointerInfo& e) override { fromPointer(e); }
  float dragStartDistance() const override { return 0; }

  static void reflect(TypeBuilder<Slider>& t) {
    t.field("minimum", &Slider::minimum)
        .field("maximum", &Slider::maximum)
        .field("integersOnly", &Slider::integersOnly)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .method("SetValue", &Slider::setValue);
  }

 private:
  float constrain(float v) const;
  void updateFill();
  void fromPointer(const PointerInfo& e);
  float value_ = 0;
};

}  // namespace eng
