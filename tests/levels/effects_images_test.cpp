// The smaller effects on a small stage: blinking and flicking images, the white flash, the pulsing
// outline, the day's colours, the light switch, the falling drop and the held time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_atmosphere.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "kit_fixture.h"
#include "levels/effects_day_night.h"
#include "levels/effects_images.h"
#include "levels/effects_light_interaction.h"
#include "levels/effects_time.h"

namespace {

using kit_test::KitTest;
using EffectsImagesTest = KitTest;

TEST_F(EffectsImagesTest, BlinkAlternatesItsSpritesOnlyWhileItsObjectIsOn) {
  // Built switched off so that the sprites and the speed are in place before the blinking begins.
  auto& o = object("Arrow", false);
  auto& image = o.addComponent<eng::Image>();
  image.sprite = "arrow_a";
  auto& b = o.addComponent<Blink>();
  b.One = "arrow_a";
  b.two = "arrow_b";
  b.speed = 0.2f;
  o.setActive(true);
  frames(1);
  // The first change comes at once on activation and not after one period: the image already
  // showed the first sprite, so it now shows the second.
  EXPECT_EQ(image.sprite, "arrow_b");
  // Changes fall every 0.2 s, so this looks at 0.25 s and the next look at 0.45 s, one change
  // apart.
  seconds(0.25);
  EXPECT_EQ(image.sprite, "arrow_a");
  seconds(0.2);
  EXPECT_EQ(image.sprite, "arrow_b");
  o.setActive(false);
  // Put back by hand while off; any change after this would mean the blinking still runs.
  image.sprite = "arrow_a";
  seconds(1);
  EXPECT_EQ(image.sprite, "arrow_a") << "stopped while off";
  o.setActive(true);
  frames(1);
  EXPECT_EQ(image.sprite, "arrow_b") << "starts again on activation";
}

TEST_F(EffectsImagesTest, SwitchOnOffFlicksTheImageEverySpeedSeconds) {
  auto& lamp = object("Lamp");
  auto& image = lamp.addComponent<eng::Image>();
  auto& owner = object("Flicker");
  auto& s = owner.addComponent<SwitchOnOff>();
  s.obj = &lamp;
  s.speed = 1;
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    // Looks in the middle of each second, at 0.5, 1.5, 2.5 and 3.5 s, well away from the moments
    // when the image changes.
    seconds(0.5);
    seen.push_back(image.enabled());
    seconds(0.5);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(EffectsImagesTest, FlashWaitsFadesInHoldsAndFadesOut) {
  auto& border = object("Border", false);
  auto& flashObject = object("Flash");
  auto& image = flashObject.addComponent<eng::Image>();
  image.color = {1, 1, 1, 0};
  auto& f = object("WhiteFlash").addComponent<FadeInOut>();
  f.flash = &image;
  f.Border = &border;
  struct At {
    double t;
    float lo, hi;
  };
  // Default speed 5: in over 0.2 s after the 2 s delay, held 0.4 s, out over 0.2 s.
  double now = 0;
  // The fade in runs from 2.0 to 2.2 s, the hold to 2.6 s and the fade out to 2.8 s. The looks at
  // 2.1 and 2.7 s therefore land halfway through a fade, which is why they allow a range around
  // 0.5.
  for (const At a : {At{1.9, 0, 0}, At{2.1, 0.3f, 0.7f}, At{2.3, 1, 1}, At{2.55, 1, 1}, At{2.7, 0.3f, 0.7f},
                     At{2.9, 0, 0}, At{4, 0, 0}}) {
    // The table holds times from the start, so only the difference from the last look is waited.
    seconds(a.t - now);
    now = a.t;
    EXPECT_GE(image.color.a, a.lo - 0.06f) << "at " << a.t;
    EXPECT_LE(image.color.a, a.hi + 0.06f) << "at " << a.t;
  }
  EXPECT_TRUE(border.activeSelf());
  // Only the alpha is faded; the flash keeps its colour.
  EXPECT_EQ(image.color.r, 1.0f);
}

TEST_F(EffectsImagesTest, OutlinePulsesWithinItsLimitAndOnlyWhileAnimating) {
  auto& o = object("Glowing");
  auto& mesh = o.addComponent<eng::MeshRenderer>();
  auto& c = o.addComponent<ChangeOutlineScript>();
  c.speed = 0.2f;
  c.limit = 0.1f;
  // Both start at the wrong end, so the first frame replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    const float v = mesh.materialInUse().getFloat("_Outline", -1);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 0.1f + 1e-5f);
  EXPECT_GT(hi, 0.09f) << "it reached its limit and came back";
  // Below 0.08 at the end although it had passed 0.09, so the outline has turned back.
  EXPECT_LT(mesh.materialInUse().getFloat("_Outline"), 0.1f - 0.02f);
  c.shouldAnimate = false;
  const float held = mesh.materialInUse().getFloat("_Outline");
  seconds(0.5);
  EXPECT_EQ(mesh.materialInUse().getFloat("_Outline"), held);
}

TEST_F(EffectsImagesTest, DayColoursRunFromStartToPeakUpToSixTenthsThenToTheEnd) {
  // Black at the start, white at the peak and blue at the end, so each channel shows which pair is
  // being mixed.
  const mColorValues c{{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}};
  struct Case {
    float hour;
    eng::Color want;
  };
  // The part of the day passed is itself the blend, before and after the peak. Hour 14.4 is 0.6 of
  // the day and gives 0.6 of the way from black to white; hour 18 is 0.75 and gives 0.75 of the
  // way from white to blue.
  for (const Case k : {Case{0, {0, 0, 0, 1}}, Case{12, {0.5f, 0.5f, 0.5f, 1}}, Case{14.4f, {0.6f, 0.6f, 0.6f, 1}},
                       Case{18, {0.25f, 0.25f, 1, 1}}, Case{24, {0, 0, 1, 1}}}) {
    SCOPED_TRACE(k.hour);
    const eng::Color got = DayNightCycle::GetNewColor(c, k.hour / 24);
    EXPECT_NEAR(got.r, k.want.r, 1e-4);
    EXPECT_NEAR(got.g, k.want.g, 1e-4);
    EXPECT_NEAR(got.b, k.want.b, 1e-4);
  }
}

TEST_F(EffectsImagesTest, SettingTheHourTintsTheSharedMaterialsAndTheSky) {
  // Registered before the renderers ask for it by name. Both then use the one material, so a
  // single tint reaches both walls.
  eng::MaterialLibrary::instance().add(eng::Material{.name = "test_day_wall"});
  auto& a = object("WallA").addComponent<eng::MeshRenderer>();
  a.shareMaterial("test_day_wall");
  auto& b = object("WallB").addComponent<eng::MeshRenderer>();
  b.shareMaterial("test_day_wall");
  auto& sky = object("Sky").addComponent<eng::SceneAtmosphere>();
  auto& d = object("Clock").addComponent<DayNightCycle>();
  d.generalMaterialData = {{"test_day_wall", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}}};
  d.skyManager = &sky;
  d.skyColors = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
  // 6 / 24 is a quarter of the day, hence a quarter of the way from red to green on the first
  // frame.
  d.DayNightSlider = 6;
  frames(1);
  EXPECT_NEAR(a.materialInUse().color.g, 0.25f, 1e-4) << "the start hour is applied on the first frame";
  d.setTime(12);
  EXPECT_NEAR(a.materialInUse().color.r, 0.5f, 1e-4);
  EXPECT_NEAR(b.materialInUse().color.g, 0.5f, 1e-4) << "every renderer sharing it";
  EXPECT_NEAR(sky.ambientColor.r, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(d.skyTimeline, 12);
  EXPECT_FLOAT_EQ(d.Timeline(), 0.5f);
  d.setTime(30);
  // An hour beyond the day is held at 24 and reported on the log.
  EXPECT_FLOAT_EQ(d.DayNightSlider, 24);
  EXPECT_TRUE(log.containsSubstring("Clock: DayNightCycle: hour 30"));
  d.setTime(23);
  d.hoursPerSecond = 1;
  // At one hour a second, 23 + 2 passes 24 and comes round to 1.
  seconds(2);
  EXPECT_NEAR(d.DayNightSlider, 1, 0.05) << "the running clock wraps past midnight";

  // Without a sky of its own it tints the scene's atmosphere.
  d.hoursPerSecond = 0;
  auto& d2 = object("SecondClock").addComponent<DayNightCycle>();
  d2.skyColors = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
  d2.DayNightSlider = 12;
  frames(1);
  // No sky was assigned to this clock, so it took the one in the scene.
  EXPECT_EQ(d2.skyManager.get(), &sky);
  EXPECT_NEAR(sky.ambientColor.b, 0.5f, 1e-4);
}

TEST_F(EffectsImagesTest, LightSwitchOffersTheButtonAtItAndTogglesTheLightsAndLever) {
  auto& btnObject = world.createObject("InterectiveBtn", &hud->transform());
  btnObject.setActive(false);
  auto& button = btnObject.addComponent<eng::Button>();
  auto& lamp = object("CeilingLamp", false);
  auto& lever = object("Lever");
  // Switched off until its lights and lever are set, and the button already exists by the time it
  // is switched on.
  auto& sw = object("LightSwitch", false);
  auto& l = sw.addComponent<LightInteraction>();
  l.lights = {eng::Ref<eng::GameObject>(lamp)};
  l.panel = &lever;
  sw.setActive(true);
  // The switch answers to the view's collider with this tag, not to the player's body.
  view->setTag("PlayerCam");
  auto& camCol = view->addComponent<eng::BoxCollider>();

  l.onTriggerEnter(*hub);  // the body, not the view: nothing offered
  EXPECT_FALSE(btnObject.activeSelf());
  l.onTriggerEnter(camCol);
  EXPECT_TRUE(btnObject.activeSelf());
  EXPECT_TRUE(button.press());
  EXPECT_TRUE(l.isOn);
  EXPECT_TRUE(lamp.activeSelf());
  seconds(1.1);
  // Measured as a signed difference from zero, because a lever at -38 degrees can also read as
  // 322.
  EXPECT_NEAR(eng::math::deltaAngle(0, lever.transform().localEulerAngles().x), -38, 0.5);
  EXPECT_TRUE(button.press());
  EXPECT_FALSE(l.isOn);
  EXPECT_FALSE(lamp.activeSelf());
  seconds(1.1);
  EXPECT_NEAR(lever.transform().localEulerAngles().x, 30, 0.5);
  l.onTriggerLeave(camCol);
  EXPECT_FALSE(btnObject.activeSelf());
  // Shown again by hand, as if something else were offering it, to prove that leaving took the
  // switch off the button.
  btnObject.setActive(true);
  button.press();
  EXPECT_FALSE(l.isOn) << "away from the switch the button no longer works it";
}

TEST_F(EffectsImagesTest, DropFallsTwoUnitsASecondForTwoSecondsFromItsSpout) {
  auto& spout = object("Tap");
  spout.transform().setPosition({1, 3, 0});
  auto& drop = object("Drop", false);
  auto& d = object("Dripping").addComponent<DropScript>();
  d.drop = &drop;
  d.dropCont = &spout;
  d.DropFalling();
  EXPECT_TRUE(drop.activeSelf());
  seconds(1);
  // From 3 at two units a second: 1 after one second, then -1 after two, where it stays although
  // 2.5 s have passed.
  EXPECT_NEAR(drop.transform().position().y, 1, 0.05);
  seconds(1.5);
  EXPECT_NEAR(drop.transform().position().y, -1, 0.05) << "stopped after 2 s";
  EXPECT_FALSE(d.falling());
  d.DropFalling();
  // Checked with no frame in between, so the drop is put back at the spout by the call itself.
  EXPECT_NEAR(drop.transform().position().y, 3, 1e-4) << "each drop starts at the spout";
}

TEST_F(EffectsImagesTest, ATapDripsByItselfWhenGivenAPeriod) {
  auto& spout = object("Tap");
  spout.transform().setPosition({0, 2, 0});
  auto& drop = object("Drop", false);
  auto& owner = object("Dripping", false);
  auto& d = owner.addComponent<DropScript>();
  d.drop = &drop;
  d.dropCont = &spout;
  d.every = 3;
  owner.setActive(true);
  seconds(1.5);
  EXPECT_NEAR(drop.transform().position().y, -1, 0.05);
  seconds(1.6);
  // 3.1 s after switching on, the second drop has fallen for 0.1 s: 2 - 0.2 = 1.8.
  EXPECT_NEAR(drop.transform().position().y, 1.8, 0.1) << "the next drop left the spout at 3 s";
  // Switched off while that drop is still in the air; the fall ends with it and no further drop
  // starts.
  owner.setActive(false);
  seconds(3);
  EXPECT_FALSE(d.falling());
}

TEST_F(EffectsImagesTest, TimeStopHoldsTimeWhileOnAndStopTimeTakesTheStickAway) {
  auto& pause = object("Moment", false);
  pause.addComponent<TimeStop>();
  pause.addComponent<StopTime>();
  // Makes sure the stick is there to begin with, or finding it gone below would prove nothing.
  ASSERT_TRUE(hud->joyStickControl->activeSelf());
  pause.setActive(true);
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_FALSE(hud->joyStickControl->activeSelf());
  pause.setActive(false);
  EXPECT_EQ(world.timeScale(), 1);
}

}  // namespace
