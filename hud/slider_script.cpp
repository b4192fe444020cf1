#include "hud/slider_script.h"

#include "engine/core/statics.h"
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/slider.h"

void SliderScript::reflect(eng::TypeBuilder<SliderScript>& t) {
  t.field("slider", &SliderScript::slider).method("changevalue", &SliderScript::changevalue);
}

void SliderScript::onCreate() {
  // The slider reports every change of its value here.
  if (eng::Slider* s = slider.get()) s->changed.add([this](float) { changevalue(); }, this);
}

void SliderScript::onFirstFrame() {
  eng::PreferenceStore& store = eng::prefs();
  if (store.hasKey(kKey)) {
    sliderValue = store.getFloat(kKey, kDefault);
    eng::log::info("phle se value h.......");
  } else {
    sliderValue = kDefault;
    store.setFloat(kKey, kDefault);
    eng::log::info("Bilkul Start se .......");
  }
  if (eng::Slider* s = slider.get()) s->setValue(sliderValue);
}

void SliderScript::changevalue() {
  eng::Slider* s = slider.get();
  if (!s) return;
  sliderValue = s->value();
  eng::prefs().setFloat(kKey, sliderValue);
}

GLOOM_COMPONENT(SliderScript, eng::Component);
GLOOM_STATIC(SliderScript, sliderValue);
