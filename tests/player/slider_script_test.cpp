// The look-sensitivity slider: its first start on a fresh install, a stored value, and a change.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/slider.h"
#include "hud/slider_script.h"
#include "test_store.h"

namespace {

struct SliderTest : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::Slider* slider = nullptr;
  SliderScript* script = nullptr;
  void SetUp() override {
    eng::PreferenceStore::setDefaultPath(test_store::pathFor("player-test-prefs"));
    eng::prefs().deleteAll();
    SliderScript::sliderValue = -1;
  }
  // Kept out of SetUp so that a test can store a preference first. The batch stays open until the
  // range and the slider reference are both set.
  void build() {
    eng::World::Batch b(world);
    auto& g = world.createObject("Sensitivity");
    slider = &g.addComponent<eng::Slider>();
    slider->minimum = 50;
    slider->maximum = 500;
    script = &g.addComponent<SliderScript>();
    script->slider = slider;
  }
};

TEST_F(SliderTest, FirstStartOnAFreshInstallStores250) {
  build();
  world.step();
  EXPECT_FLOAT_EQ(SliderScript::sliderValue, 250.0f);
  EXPECT_TRUE(eng::prefs().hasKey("Slider"));
  EXPECT_FLOAT_EQ(eng::prefs().getFloat("Slider"), 250.0f);
  EXPECT_FLOAT_EQ(slider->value(), 250.0f);
  EXPECT_TRUE(log.contains("Bilkul Start se ......."));
}

TEST_F(SliderTest, AStoredValueIsTakenAndShown) {
  eng::prefs().setFloat("Slider", 120.5f);
  build();
  world.step();
  EXPECT_FLOAT_EQ(SliderScript::sliderValue, 120.5f);
  EXPECT_FLOAT_EQ(slider->value(), 120.5f);
  EXPECT_TRUE(log.contains("phle se value h......."));
  EXPECT_FALSE(log.contains("Bilkul Start se ......."));
}

TEST_F(SliderTest, MovingTheSliderStoresTheNewValue) {
  build();
  world.step();
  slider->setValue(400);
  EXPECT_FLOAT_EQ(SliderScript::sliderValue, 400.0f);
  EXPECT_FLOAT_EQ(eng::prefs().getFloat("Slider"), 400.0f);
  EXPECT_TRUE(script->call("changevalue"));
}

}  // namespace
