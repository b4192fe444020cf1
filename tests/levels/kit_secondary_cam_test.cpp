// The picture-in-picture view: its two rest sizes and the smooth change between them, turning round
// mid-way, and the level timer's label each second with the failure when the time is up (and none
// once the level is won).

#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "enemy/neighbour_controller.h"
#include "hud/secondary_cam.h"
#include "kit_fixture.h"
#include "levels/kit_timers.h"

namespace kit_test {
namespace {

// Wires a picture-in-picture view by hand, with a camera, a timer label, a resize button and a
// tagged enemy, then steps time and reads back the camera rectangle, button sprite, label text and
// log. The view object stays inactive through setup, so each test sets levelTime before switching
// it on, and the countdown is measured from that activation. A call to resize() flips the target
// size at once, while the rectangle moves over the following frames until continueLoop drops.
class SecondaryCamTest : public KitTest {
 protected:
  eng::GameObject* pipObject = nullptr;
  SecondaryCam* pip = nullptr;
  eng::Camera* cam = nullptr;
  eng::Text* label = nullptr;
  eng::Image* button = nullptr;
  NeighbourController* chaser = nullptr;

  void SetUp() override {
    KitTest::SetUp();
    auto& enemy = world.createObject("Neighbor");
    enemy.setTag("Enemy");
    chaser = &enemy.addComponent<NeighbourController>();
    pipObject = &world.createObject("SecondaryCamera");
    pipObject->setTag("SecondaryCamera");
    pipObject->setActive(false);
    cam = &pipObject->addComponent<eng::Camera>();
    cam->rect = {0, 0.7f, 0.3f, 0.3f};
    auto& labelObject = world.createObject("TimerLabel", &pipObject->transform());
    label = &labelObject.addComponent<eng::Text>();
    auto& btn = world.createObject("ResizeBtn", &pipObject->transform());
    button = &btn.addComponent<eng::Image>();
    pip = &pipObject->addComponent<SecondaryCam>();
    pip->Cam = cam;
    pip->timer = label;
    pip->expand = button;
    pip->max = "pip_max";
    pip->min = "pip_min";
    pip->neighborController = chaser;
  }
  // A fail popup still waiting on the HUD counts as well as a logged failure, so the check holds
  // on both sides of the popup's delay.
  bool failing() const { return hud->isCallPending("showLevelFailPopup") || log.containsSubstring("LevelFail"); }
};

TEST_F(SecondaryCamTest, GrowsSmoothlyToTheQuarterAndBack) {
  pipObject->setActive(true);
  pip->resize();
  EXPECT_TRUE(pip->isExpanded);
  EXPECT_TRUE(pip->continueLoop);
  EXPECT_EQ(button->sprite, "pip_max");
  float lastWidth = 0.3f;
  bool between = false;
  // The frame cap ends the loop even if the animation never settles; the check on continueLoop
  // afterwards then reports it.
  for (int i = 0; i < 600 && pip->continueLoop; ++i) {
    frames(1);
    EXPECT_GE(cam->rect.width, lastWidth - 1e-6f) << "grows without stepping back";
    EXPECT_FLOAT_EQ(cam->rect.x, 0) << "the left edge stays put";
    // The band lies strictly inside the rest widths 0.3 and 0.5, so a jump straight from one to
    // the other leaves the flag false.
    if (cam->rect.width > 0.32f && cam->rect.width < 0.48f) between = true;
    lastWidth = cam->rect.width;
  }
  EXPECT_TRUE(between) << "passes through sizes between the two";
  EXPECT_FALSE(pip->continueLoop) << "settles within ten seconds";
  // y plus height is 1 at both sizes (0.7 + 0.3 and 0.5 + 0.5), so that edge stays put as well as
  // the left one.
  EXPECT_EQ(cam->rect, (eng::Rect{0, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(log.contains("maximize"));

  pip->resize();
  EXPECT_EQ(button->sprite, "pip_min");
  seconds(10);
  EXPECT_FALSE(pip->isExpanded);
  EXPECT_EQ(cam->rect, (eng::Rect{0, 0.7f, 0.3f, 0.3f}));
  EXPECT_TRUE(log.contains("minimize"));
}

TEST_F(SecondaryCamTest, AResizeMidWayTurnsRoundAndTwoInOneFrameEndWhereTheyStarted) {
  pipObject->setActive(true);
  pip->resize();
  seconds(0.2);
  const float mid = cam->rect.width;
  // Unless the width is strictly between the rest sizes here, the next resize would not be a turn
  // mid-way and the test would prove nothing.
  ASSERT_GT(mid, 0.3f);
  ASSERT_LT(mid, 0.5f);
  pip->resize();
  frames(2);
  EXPECT_LT(cam->rect.width, mid) << "shrinks from where it had got to";
  seconds(10);
  EXPECT_EQ(cam->rect, (eng::Rect{0, 0.7f, 0.3f, 0.3f}));

  // Drops lines from the first half, so a later "maximize" could come only from the pair of calls
  // below.
  log.clear();
  pip->resize();
  pip->resize();
  seconds(10);
  EXPECT_FALSE(pip->isExpanded);
  EXPECT_EQ(cam->rect, (eng::Rect{0, 0.7f, 0.3f, 0.3f}));
  EXPECT_FALSE(log.contains("maximize")) << "only the last animation ran";
}

TEST_F(SecondaryCamTest, TimerLabelCountsDownEachSecondAndTheLevelFailsAtZero) {
  pip->levelTime = 3;
  label->setText("3");
  pipObject->setActive(true);
  struct Tick {
    double at;
    const char* label;
  };
  // The label first changes two seconds after the start; the failure comes levelTime + 1 s after it.
  const Tick ticks[] = {{1.9, "3"}, {2.1, "2"}, {2.9, "2"}, {3.1, "1"}, {3.95, "1"}};
  double now = 0;
  for (const auto& t : ticks) {
    // Tick times count from activation, so each pass advances just the difference: 1.9 s, then 0.2
    // s, then 0.8 s.
    seconds(t.at - now);
    now = t.at;
    EXPECT_EQ(label->text, t.label) << "at " << t.at << " s";
    EXPECT_FALSE(failing());
  }
  seconds(4.05 - now);
  EXPECT_EQ(label->text, "0");
  EXPECT_TRUE(failing()) << "levelTime + 1 s after the start";
}

TEST_F(SecondaryCamTest, NoFailureAfterAWinAndNoTimerWithoutALimit) {
  pip->levelTime = 2;
  pipObject->setActive(true);
  seconds(1.5);
  hud->ShowLevelWin();
  // Reaches 4.5 s, well past the 3 s at which a limit of 2 would fail the level.
  seconds(3);
  EXPECT_FALSE(failing());
  EXPECT_EQ(label->text, "0");

  pipObject->setActive(false);
  pip->levelTime = 0;
  label->setText("");
  pipObject->setActive(true);
  // With the win flag cleared, the win cannot be what keeps the label unchanged.
  hud->isLevelWon = false;
  seconds(5);
  EXPECT_EQ(label->text, "");
}

TEST_F(SecondaryCamTest, ALevelTimeLimitSwitchesTheViewOnWithItsSeconds) {
  auto& limit = object("TimeLimit");
  limit.addComponent<LevelTimeLimit>().seconds = 2;
  frames(1);
  EXPECT_TRUE(pipObject->activeSelf());
  EXPECT_EQ(pip->levelTime, 2);
  // A limit of 2 fails at 3 s, so 3.2 s is just past it.
  seconds(3.2);
  EXPECT_TRUE(failing());
}

}  // namespace
}  // namespace kit_test
