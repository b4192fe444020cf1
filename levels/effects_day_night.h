#pragma once
// The colour of the day: an hour from 0 to 24 tints the listed shared materials (and, when a scene
// atmosphere is given, the ambient light) from their morning colour to their noon colour and on to
// their evening colour. Something in the level sets the hour; with `hoursPerSecond` the clock runs
// by itself.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace eng {
class SceneAtmosphere;
}

struct mColorValues {
  eng::Color colorStartValue, colorPeakValue, colorEndValue;
  static void reflect(eng::StructBuilder<mColorValues>& b) {
    b.field("colorStartValue", &mColorValues::colorStartValue)
        .field("colorPeakValue", &mColorValues::colorPeakValue)
        .field("colorEndValue", &mColorValues::colorEndValue);
  }
};

struct mMaterialColor {
  std::string Mat;  // a shared material's name
  mColorValues colorValues;
  static void reflect(eng::StructBuilder<mMaterialColor>& b) {
    b.field("Mat", &mMaterialColor::Mat).field("colorValues", &mMaterialColor::colorValues);
  }
};

class DayNightCycle : public eng::Component {
 public:
  std::vector<mMaterialColor> generalMaterialData;
  eng::Ref<eng::SceneAtmosphere> skyManager;  // its ambient light follows the hour; the scene's when not set
  mColorValues skyColors;
  float DayNightSlider = 12;  // the hour, 0..24
  float skyTimeline = 12;     // the hour the sky shows
  float hoursPerSecond = 0;   // 0: the hour changes only through setTime

  static void reflect(eng::TypeBuilder<DayNightCycle>& t);
  void onFirstFrame() override;
  void onFrame() override;

  void setTime(float hour);
  void SetSceneMaterials(float value);
  static eng::Color GetNewColor(const mColorValues& colors, float value);
  // Hands the hour to the sky and returns it as a fraction of the day.
  float Timeline();
};
