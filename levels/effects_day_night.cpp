#include "levels/effects_day_night.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/core/world.h"
#include "engine/render/scene_atmosphere.h"
#include "levels/kit_common.h"

void DayNightCycle::reflect(eng::TypeBuilder<DayNightCycle>& t) {
  t.field("generalMaterialData", &DayNightCycle::generalMaterialData)
      .field("skyManager", &DayNightCycle::skyManager)
      .field("skyColors", &DayNightCycle::skyColors)
      .field("DayNightSlider", &DayNightCycle::DayNightSlider)
      .field("skyTimeline", &DayNightCycle::skyTimeline)
      .field("hoursPerSecond", &DayNightCycle::hoursPerSecond)
      .method("setTime", &DayNightCycle::setTime)
      .method("SetSceneMaterials", &DayNightCycle::SetSceneMaterials);
}

void DayNightCycle::onFirstFrame() {
  // A level template cannot point at the scene's own atmosphere: it is found here instead.
  if (!skyManager) skyManager = eng::Ref<eng::SceneAtmosphere>(world().findObjectOfType<eng::SceneAtmosphere>());
  for (const mMaterialColor& m : generalMaterialData)
    if (!eng::MaterialLibrary::instance().find(m.Mat))
      kit::authorError(*this, "no shared material named '" + m.Mat + "'; it will be made white and tinted");
  setTime(DayNightSlider);
}

void DayNightCycle::onFrame() {
  if (hoursPerSecond == 0) return;
  setTime(std::fmod(DayNightSlider + time().deltaTime() * hoursPerSecond + 24.0f, 24.0f));
}

void DayNightCycle::setTime(float hour) {
  if (!(hour >= 0 && hour <= 24)) {
    kit::authorError(*this, "hour " + eng::toText(hour) + " is outside 0..24; clamped");
    hour = std::isnan(hour) ? 0.0f : std::clamp(hour, 0.0f, 24.0f);
  }
  DayNightSlider = hour;
  skyTimeline = hour;
  SetSceneMaterials(hour / 24.0f);
}

void DayNightCycle::SetSceneMaterials(float value) {
  for (const mMaterialColor& m : generalMaterialData)
    eng::MaterialLibrary::instance().get(m.Mat)->color = GetNewColor(m.colorValues, value);
  if (eng::SceneAtmosphere* sky = skyManager.get()) sky->ambientColor = GetNewColor(skyColors, value);
}

eng::Color DayNightCycle::GetNewColor(const mColorValues& colors, float value) {
  // The factor is the fraction of the day itself in both halves, so noon's colour is never quite
  // reached and the evening colour only at midnight: that is the curve the levels were tinted for.
  if (value <= 0.6f) return eng::Color::lerp(colors.colorStartValue, colors.colorPeakValue, value);
  return eng::Color::lerp(colors.colorPeakValue, colors.colorEndValue, value);
}

float DayNightCycle::Timeline() {
  skyTimeline = DayNightSlider;
  return DayNightSlider / 24.0f;
}

GLOOM_COMPONENT(DayNightCycle, eng::Component);
