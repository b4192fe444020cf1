// Cinematics take the controls and give them back: at their own end, at their time limit when the
// end never comes, and at once when the level is won or lost while they play (the end screen must
// be seen, and the in-level buttons stay off under it).

#include "engine/animation/timeline_player.h"
#include "engine/physics/box_collider.h"
#include "game/level_data.h"
#include "game/level_spawner.h"
#include "kit_fixture.h"
#include "levels/kit_cinematics.h"

namespace kit_test {
namespace {

// How a cinematic stops. Each CinematicEnding test runs once per value: Own and TimeLimit leave
// the level running, while Won and Lost end it in the middle of the scene, so the value picks both
// the action taken and the state expected afterwards.
enum class Ending { Own, TimeLimit, Won, Lost };

const char* toText(Ending e) {
  switch (e) {
    case Ending::Own: return "its own end";
    case Ending::TimeLimit: return "its time limit";
    case Ending::Won: return "level won";
    case Ending::Lost: return "level lost";
  }
  return "";
}

class CinematicEnding : public KitTest, public ::testing::WithParamInterface<Ending> {
 protected:
  // Does nothing for Own and TimeLimit, so every test can call it unconditionally and then handle
  // those two itself, by closing the scene or by waiting.
  void endTheLevelIfAsked() {
    if (GetParam() == Ending::Won) hud->ShowLevelWin();
    if (GetParam() == Ending::Lost) hud->LevelFailed(3);
  }
  void expectHandedBack(const eng::GameObject& scene) {
    EXPECT_FALSE(scene.activeSelf()) << "the cinematic is over";
    const bool limit = log.containsSubstring("did not end within its time limit");
    // Compares both ways: the message must be logged when the time limit closes the scene, and
    // must be absent for the other three endings.
    EXPECT_EQ(limit, GetParam() == Ending::TimeLimit);
    if (limit) {
      EXPECT_TRUE(log.containsSubstring("content/levels/level03.json: Level03/"));
    }
    if (GetParam() == Ending::Won || GetParam() == Ending::Lost) {
      // Holds even though the test sets shouldEnableUI: after a win or a loss the request to bring
      // the controls back has to give way.
      EXPECT_TRUE(controlsHidden()) << "the end flow owns the screen";
    } else {
      EXPECT_TRUE(controlsShown());
    }
  }
};

TEST_P(CinematicEnding, CinematicHandsTheControlsBack) {
  // Created inactive so that the component is fully configured before its first activation.
  auto& scene = object("Cinematic", false);
  auto& cam = object("CineCam", false, &scene);
  auto& c = scene.addComponent<Cinematic>();
  c.shouldEnableUI = true;
  c.cam = &cam;
  c.timeLimit = 20;
  scene.setActive(true);
  frames(1);
  EXPECT_TRUE(controlsHidden());
  seconds(1.1);
  EXPECT_TRUE(cam.activeSelf()) << "its camera comes on after camEnabletime";
  endTheLevelIfAsked();
  if (GetParam() == Ending::Own) scene.setActive(false);
  // For the time limit this adds up to about 21.1 s since activation, past the limit of 20. The
  // other endings get 0.1 s, about six frames, so they must hand over almost at once.
  seconds(GetParam() == Ending::TimeLimit ? 20 : 0.1);
  expectHandedBack(scene);
  // The pause button is really tested only for Own and TimeLimit; for Won and Lost the condition
  // is true whatever the button does.
  EXPECT_TRUE(pauseBtn->activeSelf() || GetParam() == Ending::Won || GetParam() == Ending::Lost);
  if (GetParam() == Ending::Won) {
    EXPECT_TRUE(hud->LevelWinScreen->activeSelf());
  }
}

TEST_P(CinematicEnding, FullScreenCutSceneGivesBackTheHudAndCamera) {
  auto& scene = object("CutScene", false);
  auto& toggled = object("Toggled");
  auto& gone = object("Gone");
  auto& c = scene.addComponent<CutSceneController>();
  c.ThingsToToogle = {eng::Ref<eng::GameObject>(toggled)};
  c.ThingsToDisable = {eng::Ref<eng::GameObject>(gone)};
  c.timeLimit = 15;
  // Read before the scene starts, so the check at the end measures only what this cut scene adds.
  const int instruction = hints->instructionIndex;
  scene.setActive(true);
  // No frame has run since setActive, so the cut scene has to take over the HUD and camera during
  // activation itself.
  EXPECT_FALSE(hud->gameObject().activeSelf());
  EXPECT_FALSE(mainCamera->activeSelf());
  EXPECT_FALSE(toggled.activeSelf());
  seconds(1);
  endTheLevelIfAsked();
  if (GetParam() == Ending::Own) c.CutSceneEnd();
  seconds(GetParam() == Ending::TimeLimit ? 15 : 0.1);
  EXPECT_FALSE(scene.activeSelf());
  // Needed after a win or loss too: the end screens are children of the HUD object, and an active
  // LevelWinScreen under an inactive HUD would not be seen.
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_TRUE(mainCamera->activeSelf());
  EXPECT_TRUE(toggled.activeSelf());
  EXPECT_FALSE(gone.activeSelf()) << "ThingsToDisable stay off";
  // The instruction moves on by one when the scene finishes or times out, and stays put when the
  // level is already decided.
  const bool ended = GetParam() == Ending::Own || GetParam() == Ending::TimeLimit;
  EXPECT_EQ(hints->instructionIndex, instruction + (ended ? 1 : 0));
  if (GetParam() == Ending::Won) {
    EXPECT_TRUE(hud->LevelWinScreen->activeSelf());
  }
}

TEST_P(CinematicEnding, TimelineCutSceneShowsTheCanvasWhenItStops) {
  auto& scene = object("Timeline", false);
  auto& canvas = object("PlayerCanvas");
  auto& end = object("EndCollider");
  auto& box = end.addComponent<eng::BoxCollider>();
  auto& director = scene.addComponent<eng::TimelinePlayer>();
  // A looping 1000 s timeline cannot stop by itself within the test, which leaves the 10 s limit
  // as the only way out. The other cases use 3 s, well inside that limit.
  director.duration = GetParam() == Ending::TimeLimit ? 1000 : 3;
  director.loop = GetParam() == Ending::TimeLimit;
  director.playOnAwake = true;
  auto& c = scene.addComponent<PlayableDirectorCallBack>();
  c.director = &director;
  c.playerCanvas = &canvas;
  c.Endcollider = &end;
  c.Cutscene = &scene;
  c.timeLimit = 10;
  scene.setActive(true);
  frames(1);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_FALSE(box.enabled());
  endTheLevelIfAsked();
  // Each wait just passes its own deadline: 10.1 s for the limit of 10, 3.1 s for the timeline of
  // 3. After a win or loss 0.1 s must do, with almost the whole timeline still to play.
  seconds(GetParam() == Ending::TimeLimit ? 10.1 : (GetParam() == Ending::Own ? 3.1 : 0.1));
  EXPECT_FALSE(scene.activeSelf());
  // Unlike the kit's controls in the first test, the canvas and the end collider come back after
  // all four endings.
  EXPECT_TRUE(canvas.activeSelf());
  EXPECT_TRUE(box.enabled());
  EXPECT_EQ(log.containsSubstring("did not end within its time limit"), GetParam() == Ending::TimeLimit);
}

INSTANTIATE_TEST_SUITE_P(Endings, CinematicEnding,
                         ::testing::Values(Ending::Own, Ending::TimeLimit, Ending::Won, Ending::Lost),
                         [](const auto& info) {
                           std::string s = toText(info.param);
                           // gtest accepts only letters, digits and underscores in a parameter
                           // name, so "level won" becomes "level_won". The texts must also stay
                           // distinct, since duplicate names are rejected.
                           for (auto& ch : s)
                             if (ch == ' ') ch = '_';
                           return s;
                         });

TEST_F(KitTest, StartCinematicKeepsGloomlingOffStageUntilItCloses) {
  auto& gloomling = world.createObject("Neighbor");
  gloomling.setTag("Enemy");
  auto& data = level->addComponent<LevelData>();
  data.isStartCinematicOn = true;
  data.shouldChildEnableInLevel = true;
  auto& spawnerObject = world.createObject("Spawner");
  auto& spawner = spawnerObject.addComponent<LevelSpawner>();
  spawner.gloomling = &gloomling;
  spawner.currentLevelObject = &data;
  spawner.setEnabled(false);  // the level is built by hand here
  Constant::CurrLevel = 3;
  auto& mom = object("Mom", false);
  auto& scene = object("StartCinematic");
  auto& c = scene.addComponent<StartCinematicTime>();
  c.cinTime = 3;
  c.mom = &mom;
  frames(1);
  EXPECT_FALSE(gloomling.activeSelf());
  EXPECT_FALSE(items->activeSelf());
  seconds(0.6);
  EXPECT_TRUE(mom.activeSelf());
  // Together with the first frame and the 0.6 s above this makes about 3.12 s, just past the
  // cinTime of 3.
  seconds(2.5);
  EXPECT_TRUE(gloomling.activeSelf());
  EXPECT_TRUE(items->activeSelf()) << "the buttons it hid come back, or the level could not go on";
  EXPECT_TRUE(objective->activeSelf());
  EXPECT_TRUE(pauseBtn->activeSelf());
  // The removal is given one more frame before the lookup by path.
  frames(1);
  EXPECT_EQ(world.find("Level03/StartCinematic"), nullptr) << "it destroys itself";
}

TEST_F(KitTest, FirstCutOutAndAutomaticDisableGiveTheControlsBack) {
  auto& cut = object("FirstCutOut");
  auto& fc = cut.addComponent<FirstCutOut>();
  fc.ShowObjectivebtn = objective;
  fc.HUDITems = items;
  fc.Hintbar = hintMod;
  fc.DisableAllUI();
  EXPECT_TRUE(controlsHidden());
  fc.EnableAllUI();
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(cut.activeSelf());

  auto& shot = object("Shot");
  shot.addComponent<ObjectAutomaticDisable>();
  hud->DisablePlayerControls();
  // The view is switched off by hand along with the controls, so the checks below can pass only if
  // the component restores both.
  view->setActive(false);
  // The method is reached by its name as a string, and the result is checked so that a name that
  // no longer resolves fails here.
  EXPECT_TRUE(shot.getComponent<ObjectAutomaticDisable>()->call("DisableThisObj"));
  EXPECT_FALSE(shot.activeSelf());
  EXPECT_TRUE(view->activeSelf());
  EXPECT_TRUE(items->activeSelf());
}

}  // namespace
}  // namespace kit_test
