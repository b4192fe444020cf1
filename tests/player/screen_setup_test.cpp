// Screen set-up: the canvas match for tall screens, and the frame-rate label.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "player/camera_multi_resolution.h"
#include "player/fpps.h"

namespace {

struct MultiResolution : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::CanvasFit* first = nullptr;
  eng::CanvasFit* second = nullptr;
  void build(float w, float h, bool both = true) {
    eng::uiOf(world).setScreenSize(w, h);
    // The batch closes at the end of build(), so the screen size is set before it: the tests read
    // the matches right after, without stepping a frame.
    eng::World::Batch b(world);
    first = &world.createObject("HudCanvas").addComponent<eng::CanvasFit>();
    second = &world.createObject("PopupCanvas").addComponent<eng::CanvasFit>();
    auto& setup = world.createObject("Setup").addComponent<CameraMultiResolution>();
    setup.canvas1 = first;
    // The second canvas exists even when it is not wired, so a test can see that its match stays
    // as it was.
    if (both) setup.canvas2 = second;
  }
};

TEST_F(MultiResolution, ATall1080By1920ScreenKeepsTheWidthMatch) {
  build(1080, 1920);
  EXPECT_FLOAT_EQ(first->match, 0.0f);
  EXPECT_FLOAT_EQ(second->match, 0.0f);
  // 1080 / 1920 is 0.5625, logged to two decimals.
  EXPECT_TRUE(log.contains("0.56"));
}

TEST_F(MultiResolution, A720By1200ScreenMatchesHeightOnBothCanvases) {
  build(720, 1200);
  EXPECT_FLOAT_EQ(first->match, 1.0f);
  EXPECT_FLOAT_EQ(second->match, 1.0f);
  EXPECT_TRUE(log.contains("0.6"));
}

TEST_F(MultiResolution, AMissingCanvasIsSkipped) {
  build(1200, 1600, /*both=*/false);  // 0.75
  EXPECT_FLOAT_EQ(first->match, 1.0f);
  EXPECT_FLOAT_EQ(second->match, 0.0f);
}

TEST(MultiResolutionRatio, RoundsToHundredthsAndKnowsTheTallRatios) {
  struct Case {
    float w, h;
    int hundredths;
    bool matchHeight;
  };
  // The hundredths are width over height times 100, rounded. Matching height is tied to particular
  // values, not to a range: 62 and 67 match, while 63 between them does not.
  const Case cases[] = {
      {1080, 1920, 56, false}, {720, 1200, 60, true},  {1080, 1830, 59, true}, {1080, 1740, 62, true},
      {1000, 1500, 67, true},  {1536, 2048, 75, true}, {1920, 1080, 178, false}, {1125, 2000, 56, false},
      {1000, 1600, 62, true},  // 62.5 rounds to even
      {1000, 1587, 63, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CameraMultiResolution::RatioInHundredths(c.w, c.h), c.hundredths) << c.w << "x" << c.h;
    EXPECT_EQ(CameraMultiResolution::MatchesHeight(c.hundredths), c.matchHeight) << c.hundredths;
  }
}

TEST(FramesPerSecond, ShowsTheMeanRateEveryHalfSecond) {
  eng::LogCapture log;
  eng::World world;
  eng::Text* label;
  {
    eng::World::Batch b(world);
    auto& g = world.createObject("Fps");
    label = &g.addComponent<eng::Text>();
    g.addComponent<FPPS>();
  }
  EXPECT_TRUE(log.contains("FPS called"));
  // 29 frames are 0.483 s, just under the first half second; eleven more reach 0.667 s and
  // complete it.
  world.runFrames(29, 1.0 / 60.0);
  EXPECT_EQ(label->text, "");  // nothing before the first half second is over
  world.runFrames(11, 1.0 / 60.0);
  EXPECT_EQ(label->text, "FPS = 60.00");
  // 1.2 seconds at 50: the last whole interval saw only 50-per-second frames.
  world.runFrames(60, 1.0 / 50.0);
  // The first interval to end in this stretch still mixes in frames at 60; the next takes 25
  // frames at 50 and is over well before the stretch ends.
  EXPECT_EQ(label->text, "FPS = 50.00");
}

TEST(FramesPerSecond, WithoutATextItSaysSoAndSwitchesOff) {
  eng::LogCapture log;
  eng::World world;
  auto& fps = world.createObject("Fps").addComponent<FPPS>();
  EXPECT_TRUE(log.contains("FramesPerSecond needs a GUIText component!"));
  EXPECT_FALSE(fps.enabled());
  world.runFrames(40);
  // The count stays at 0 over 40 frames because a disabled component is not updated.
  EXPECT_EQ(fps.frames, 0);
}

}  // namespace
