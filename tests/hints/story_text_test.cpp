// The level's story text: the fifteen texts as the game has them, typed letter by letter when the
// level starts (level and controls hidden, player frozen), closing by itself or by a tap, shown whole
// from the objective button; and the loading screen's text.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hints/assistant_text.h"
#include "hints/level_description.h"
#include "hints/show_level_objective.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "scene_fixture.h"

namespace hints_test {
namespace {

TEST(AssistantText, EveryLevelHasItsStoryTextExactly) {
  const char* expected[15] = {
      "The house is possessed by gloomling. Before entering the house, you need to find a crowbar and a BaseBall "
      "Bat and a Password to enter into House",
      "There is a Master Key in this house. It opens some usefull areas.Collect That Key",
      "There are 2 bathrooms. There is distractor in one of them ,steal it. It will help you face gloomling.",
      "You have to find the Cross. It will help you break the curse of gloomling.",
      "Gloomling gets cranky when he does not have toys with him.. You need to steal the toys and tease him. He "
      "will go crazy for not finding toys.",
      "Gloomling is possessed by an evil soul of the killer. You have to fight the gloomling and free its body.",
      "Gloomling is about to cook something. You have to put dye in his food. It will scare him when he will see "
      "his food detroyed",
      "The passage along main door has  Gloomling's victims Pictures . You have to sneak into that area  and find "
      "the picture of his last victim.",
      "Hang the picture in his bedroom and lock the gloomling. It will scare him. Make him believe that his "
      "victims are back to take revenge.",
      "The dining room is enchanted. The plates and cups fly through the air. You have to pass the dining room by "
      "avoiding the flying plates or else you will get hurt & get the Summoning Charm..!!! \n .",
      "Gloomling likes to swim, but hates baths.Once you see Gloomling in the pool, throw the colored soap into "
      "the pool and Collect his Magic Doll.\n",
      "Gloomling plots all of his murders in this hidden room.Throw glue on all of the weapons, and get the map. "
      "If you make a noise the objects will start to attack you.\n.",
      "Gloomling like chocolates alot. Lets trap him. Place a chocolate Sauce in the closet and when child came "
      "in, lock the door form outside..!!!",
      "Gloomling has Summoning charm which has his powers..!!!Distract the dog by placing a toy cat and when "
      "child comes there due to noise use Magic doll to attck him with weapons and collect the summoning "
      "charm..!!!",
      "Lets finish this now..!!! Find a MatchBox and burn everything in Dining Room and escape.. let child burn "
      "in the fire..!!!",
  };
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(AssistantText::forLevel(level, "test"), expected[level - 1]);
  }
  EXPECT_TRUE(AssistantText::InstructionEp2.empty());
  EXPECT_TRUE(AssistantText::InstructionEp3.empty());
  // No text past the fifteenth (a won level 15 stores 16): nothing is read past the end.
  eng::LogCapture log;
  EXPECT_EQ(AssistantText::forLevel(16, "LevelDescription"), "");
  EXPECT_TRUE(log.contains("LevelDescription: level 16 has no story text (there are 15)"));
}

class StoryPopUp : public SceneTest {
 protected:
  ShowLevelObjective* pop = nullptr;
  eng::Text* text = nullptr;
  Controller3DExample* legs = nullptr;
  CameraFollowExample* look = nullptr;
  size_t length = 0;

  void begin(int level) {
    load(level);
    pop = &get<ShowLevelObjective>("ShowLevelObjective");
    text = &get<eng::Text>("HUD/LevelObjectiveScreen/Caption");
    legs = &get<Controller3DExample>("Player");
    look = &get<CameraFollowExample>("Player/PlayerCam/MainCamera");
    length = AssistantText::forLevel(level, "test").size();
    frames(1);
  }
  bool popUp() { return obj("HUD/LevelObjectiveScreen").activeSelf(); }
  bool controls() { return obj("HUD/Controls").activeSelf() && obj("HUD/HUDITems").activeSelf(); }
  bool levelShown() { return obj("Level01").activeSelf(); }
};

TEST_F(StoryPopUp, TypesTheTextWithTheLevelHiddenThenClosesByItself) {
  begin(1);
  EXPECT_TRUE(popUp());
  EXPECT_FALSE(controls());
  EXPECT_FALSE(levelShown());
  EXPECT_EQ(legs->movementSpeed, 0);
  EXPECT_EQ(look->horizontalRotationSpeed, 0);
  EXPECT_EQ(text->text, "");

  // 0.08 s before the first letter, then a letter every 0.05 s: the last one at 0.08 + n x 0.05.
  const double done = 0.08 + length * 0.05;
  run(done - 0.06);
  EXPECT_EQ(text->text.size(), length - 1);
  EXPECT_EQ(text->text, pop->instruction().substr(0, length - 1));
  run(0.06);
  EXPECT_EQ(text->text, AssistantText::InstructionEp1[0]);
  EXPECT_TRUE(obj("HUD/LevelObjectiveScreen/TapAnywhere").activeSelf());  // offered from 4 s on
  EXPECT_TRUE(popUp());

  // Two seconds after the last letter it closes and gives everything back.
  run(1.9);
  EXPECT_TRUE(popUp());
  run(0.15);
  EXPECT_FALSE(popUp());
  EXPECT_TRUE(controls());
  EXPECT_TRUE(levelShown());
  EXPECT_TRUE(obj("HUD/TopBar/ShowObjectivebtn").activeSelf());
  EXPECT_EQ(legs->movementSpeed, 5);
  EXPECT_TRUE(log_.contains("Saved Values after reset: 250 V: 250"));
  // The first level's walk step then keeps the look pad off until the player has walked.
  frames(2);
  EXPECT_EQ(look->horizontalRotationSpeed, 0);
  EXPECT_EQ(look->verticalRotationSpeed, 0);
}

TEST_F(StoryPopUp, ATapBeforeTheEndLetsTheTypingFinishUnseenAndClosesAgainAfterIt) {
  begin(3);
  run(4.05);
  auto& tap = obj("HUD/LevelObjectiveScreen/TapAnywhere");
  ASSERT_TRUE(tap.activeSelf());
  tap.getComponent<eng::Button>()->press();
  EXPECT_FALSE(popUp());
  EXPECT_TRUE(controls());
  const size_t seen = text->text.size();
  ASSERT_LT(seen, length);
  EXPECT_EQ(log_.count("Saved Values after reset: 250 V: 250"), 1u);
  // The typing goes on behind the closed pop-up and closes it once more 2 s after its last letter.
  run(0.08 + length * 0.05 - 4.05 + 2.1);
  EXPECT_EQ(text->text.size(), length);
  EXPECT_EQ(log_.count("Saved Values after reset: 250 V: 250"), 2u);
  EXPECT_FALSE(popUp());
  EXPECT_EQ(legs->movementSpeed, 5);
}

TEST_F(StoryPopUp, TheObjectiveButtonShowsTheWholeTextAndClosesItAgain) {
  begin(1);
  run(0.08 + length * 0.05 + 2.1);
  ASSERT_FALSE(popUp());
  text->setText("");
  auto& button = obj("HUD/TopBar/ShowObjectivebtn");
  button.getComponent<eng::Button>()->press();
  EXPECT_TRUE(popUp());
  EXPECT_FALSE(controls());
  EXPECT_EQ(legs->movementSpeed, 0);
  // Tapped again (or after the tap-anywhere shows): closed at once, with the whole text.
  run(1.1);
  EXPECT_TRUE(obj("HUD/LevelObjectiveScreen/TapAnywhere").activeSelf());
  pop->ShowObjective();
  EXPECT_FALSE(popUp());
  EXPECT_EQ(text->text, AssistantText::InstructionEp1[0]);
  EXPECT_TRUE(controls());
  EXPECT_EQ(legs->movementSpeed, 5);
  // Reopened: the whole text at once, not typed again.
  pop->ShowObjective();
  frames(10);
  EXPECT_EQ(text->text, AssistantText::InstructionEp1[0]);
}

TEST(LoadingScreen, ShowsTheTextOfTheLevelAboutToBePlayed) {
  struct Case {
    int episode, replay, level;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, 3, "You have to find the Cross. It will help you break the curse of gloomling."},  // won 3
      {1, 3, 3, "There are 2 bathrooms. There is distractor in one of them ,steal it. It will help you face gloomling."},
      {2, 0, 3, "Explore the House...!!!"},
  };
  for (const Case& c : cases) {
    eng::World world;
    Constant::ResetToLaunchValues();
    Constant::CurrEP = c.episode;
    Constant::ReplayLevel = c.replay;
    Constant::CurrLevel = c.level;
    auto& screen = world.createObject("Loading");
    screen.setActive(false);
    auto& desc = screen.addComponent<LevelDescription>();
    desc.DescriptionText = &world.createObject("Text").addComponent<eng::Text>();
    screen.setActive(true);
    EXPECT_EQ(desc.DescriptionText->text, c.text);
  }
  Constant::ResetToLaunchValues();
}

}  // namespace
}  // namespace hints_test
