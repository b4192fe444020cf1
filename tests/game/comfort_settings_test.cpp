// The comfort settings: a stored value out of its range is held to it with a log line, and loading
// applies every setting to the running game (camera, renderer, volumes, keys, gamepad buttons); the
// popup's gamepad row rebinds with the next gamepad button pressed and refuses a taken one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "game/comfort_settings.h"
#include "game/preference_manager.h"
#include "game_fixture.h"

using PM = PreferenceManager;

namespace {
class Comfort : public gt::GameTest {
 protected:
  void TearDown() override {
    eng::channelVolumes() = {};
    gt::GameTest::TearDown();
  }
};

TEST_F(Comfort, StoredValuesOutOfRangeAreHeldToTheirRangeWithALogLine) {
  struct Case {
    const char* key;
    float stored;
    std::function<float()> read;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"FieldOfView", 500, PM::GetFieldOfView, 100},
      {"FieldOfView", 10, PM::GetFieldOfView, 50},
      {"Brightness", -3, PM::GetBrightness, 0.5f},
      {"MusicVolume", 7, PM::GetMusicVolume, 1},
      {"EffectsVolume", nan, PM::GetEffectsVolume, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    eng::LogCapture log;
    eng::prefs().setFloat(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_TRUE(log.containsSubstring(std::string("Preference \"") + c.key + "\"")) << ::testing::PrintToString(log.texts());
  }
  eng::LogCapture log;
  eng::prefs().setInt("InvertLook", 5);
  EXPECT_TRUE(PM::GetInvertLook());
  EXPECT_TRUE(log.contains("Preference \"InvertLook\": 5 is neither 0 nor 1, using 1"));
  // In range: read as stored, nothing said.
  eng::prefs().setFloat("FieldOfView", 80);
  log.clear();
  EXPECT_EQ(PM::GetFieldOfView(), 80);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Comfort, LoadingAppliesEverySettingToTheGame) {
  eng::World world;
  auto& camObject = world.createObject("MainCamera");
  camObject.setTag("MainCamera");
  auto& cam = camObject.addComponent<eng::Camera>();
  PM::SetFieldOfView(90);
  PM::SetBrightness(1.5f);
  PM::SetMusicVolume(0.25f);
  PM::SetEffectsVolume(0.5f);
  PM::SetInvertLook(true);
  PM::SetSubtitles(true);
  PM::SetKeyBinding("Forward", "I");
  PM::SetKeyBinding("Hide", "D");  // already walks right: refused, the default stays
  PM::SetPadBinding("Interact", "Pad Y");
  PM::SetPadBinding("Sprint", "Pad X");  // the fixed hide button: refused
  eng::LogCapture log;
  ComfortSettings::loadAndApply(world);
  EXPECT_EQ(cam.fovDegrees, 90);
  EXPECT_EQ(eng::RenderSystem::of(world).brightness(), 1.5f);
  EXPECT_EQ(eng::channelVolumes().music, 0.25f);
  EXPECT_EQ(eng::channelVolumes().effects, 0.5f);
  EXPECT_TRUE(ComfortSettings::current().invertLook);
  EXPECT_TRUE(ComfortSettings::current().subtitles);
  const eng::KeyBindings& keys = eng::inputOf(world).state().bindings();
  EXPECT_EQ(keys.primary(eng::KeyAction::Forward), "I");
  EXPECT_EQ(keys.primary(eng::KeyAction::Hide), "Q");
  EXPECT_TRUE(log.contains("Preference \"KeyHide\": the key D already plays Right, keeping Q"));
  const eng::PadBindings& pad = eng::inputOf(world).state().padBindings();
  EXPECT_EQ(pad.primary(eng::PadAction::Interact), "Pad Y");
  EXPECT_EQ(pad.primary(eng::PadAction::Sprint), "Pad LeftShoulder");
  EXPECT_TRUE(log.contains("Preference \"PadButtonSprint\": the button Pad X already plays Hide, keeping Pad LeftShoulder"));

  // The stored key is what the walking axis reads.
  eng::InputState& in = eng::inputOf(world).state();
  in.keyDown("I");
  in.beginFrame();
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
}

TEST_F(Comfort, TheGamepadRowRebindsWithTheNextButtonPressed) {
  eng::World world;
  auto& panel = world.createObject("Panel");
  auto& keyText = world.createObject("Action").addComponent<eng::Text>();
  auto& stateText = world.createObject("State").addComponent<eng::Text>();
  auto& cs = panel.addComponent<ComfortSettings>();
  cs.keyActionText = eng::Ref<eng::Text>(&keyText);
  cs.keyStateText = eng::Ref<eng::Text>(&stateText);
  world.step();
  eng::InputState& in = eng::inputOf(world).state();
  auto press = [&](const char* key) {
    in.keyDown(key);
    world.step();
    in.keyUp(key);
    world.step();
  };
  cs.ToggleKeyDevice();
  EXPECT_EQ(keyText.text, "INTERACT: A");
  cs.RebindKey();
  EXPECT_EQ(stateText.text, "PRESS A BUTTON");
  press("Y");  // a keyboard key is not what the gamepad row waits for
  EXPECT_TRUE(cs.waitingForKey);
  press("Pad Y");
  EXPECT_FALSE(cs.waitingForKey);
  EXPECT_EQ(keyText.text, "INTERACT: Y");
  EXPECT_EQ(PM::GetPadBinding("Interact"), "Pad Y");
  EXPECT_EQ(in.padBindings().primary(eng::PadAction::Interact), "Pad Y");
  EXPECT_EQ(in.bindings().primary(eng::KeyAction::Interact), "E");  // the keyboard is untouched
  // Hide onto Y, which interacts now: refused and said, nothing stored.
  cs.NextKeyAction();
  cs.RebindKey();
  press("Pad Y");
  EXPECT_EQ(stateText.text, "the button Pad Y already plays Interact");
  EXPECT_EQ(PM::GetPadBinding("Hide"), "");
  EXPECT_EQ(keyText.text, "HIDE: B");
  // The keyboard row does not take a gamepad button for a key.
  cs.ToggleKeyDevice();
  cs.RebindKey();
  press("Pad A");
  EXPECT_TRUE(cs.waitingForKey);
  EXPECT_EQ(keyText.text, "FORWARD: W");
}

TEST_F(Comfort, EachButtonStepsRoundItsListOfValues) {
  EXPECT_EQ(ComfortSettings::nextInCycle(60, 50, 100, 10), 70);
  EXPECT_EQ(ComfortSettings::nextInCycle(100, 50, 100, 10), 50);
  EXPECT_EQ(ComfortSettings::nextInCycle(63, 50, 100, 10), 70);  // a hand-set value joins the list
  EXPECT_EQ(ComfortSettings::nextInCycle(1, 0, 1, 0.25f), 0);
  EXPECT_EQ(ComfortSettings::nextInCycle(0.75f, 0, 1, 0.25f), 1);
}

}  // namespace
