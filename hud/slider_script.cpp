/*
 * Keeps the slider, the shared sliderValue and the stored preference in step. The change listener
 * is attached on creation, the stored value is loaded on the first frame, and later moves of the
 * slider go through changevalue() to both places.
 */
#include "hud/slider_script.h"

#include "engine/core/statics.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "game/preference_manager.h"

void SliderScript::reflect(eng::TypeBuilder<SliderScript>& t) {
  t.field("slider", &SliderScript::slider).method("changevalue", &SliderScript::changevalue);
}

void SliderScript::onCreate() {
  // The slider reports every change of its value here.
  if (eng::Slider* s = slider.get()) s->changed.add([this](float) { changevalue(); }, this);
}

void SliderScript::onFirstFrame() {
  if (PreferenceManager::HasSliderValue()) {
    sliderValue = PreferenceManager::GetSliderValue(kDefault);
    eng::log::info("phle se value h.......");
  } else {
    sliderValue = kDefault;
    // The default is written out as well, so the preferences hold a value before the player
    // touches the slider.
    PreferenceManager::SetSliderValue(kDefault);
    eng::log::info("Bilkul Start se .......");
  }
  if (eng::Slider* s = slider.get()) s->setValue(sliderValue);
}

void SliderScript::changevalue() {
  eng::Slider* s = slider.get();
  if (!s) return;
  sliderValue = s->value();
  PreferenceManager::SetSliderValue(sliderValue);
}

GLOOM_COMPONENT(SliderScript, eng::Component);
GLOOM_STATIC(SliderScript, sliderValue);
