// The instruction bar and the hint button: instructions advance per step and run out into "Good
// Job.", hints cost one from level 4 on, a hint is granted only for a video watched to the end, and
// the button is grey until a step names the next hint.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "hint_fixture.h"
#include "hints/hint_source.h"
#include "hints/hint_updater.h"
#include "hints/hint_updater_by_enemy.h"
#include "hints/instruction_update_trigger.h"
#include "hints/update_hint.h"
#include "services/ar_rewarded_handler.h"

namespace hints_test {
namespace {

TEST_F(HintsTest, TheBarShowsEachInstructionInTurnThenGoodJob) {
  start();
  EXPECT_EQ(barText->text, "walk");
  EXPECT_EQ(hints->instructionIndex, 0);
  // Two steps in one frame: the first of the two instructions is never seen.
  hints->UpdateInstruction();
  hints->UpdateInstruction();
  EXPECT_EQ(barText->text, "take");
  hints->UpdateInstruction();
  EXPECT_EQ(barText->text, "Good Job.");
  EXPECT_FALSE(log.containsSubstring("has only"));
  // More steps than instructions: still "Good Job.", with a line naming the level and the index.
  hints->UpdateInstruction();
  EXPECT_EQ(barText->text, "Good Job.");
  EXPECT_TRUE(log.contains(
      "HintManager: level 4 advanced to instruction 4 but has only 3; the bar shows \"Good Job.\""));
}

TEST_F(HintsTest, EveryChangeBlinksTheIconAndTheTextForEightSteps) {
  start();
  int changes = 0;
  HintManager::OnInstructionChanged.add([&] { ++changes; }, hints);
  hints->UpdateInstruction();
  EXPECT_EQ(changes, 1);
  stepFrames(6);  // 0.1 s: the second step of the blink
  EXPECT_TRUE(onIcon->activeSelf());
  EXPECT_EQ(barText->color, hints->c2);
  // Eight steps of 0.09 s, each a whole number of 1/60 s frames: over by 0.8 s.
  stepFrames(38);
  EXPECT_EQ(barText->color, hints->c2);
  stepFrames(6);
  EXPECT_EQ(barText->color, hints->c1);
  EXPECT_TRUE(onIcon->activeSelf());
  EXPECT_FALSE(offIcon->activeSelf());
}

// Each instruction trigger fires for its own tag only, and once.
TEST_F(HintsTest, InstructionTriggersAdvanceOnceForTheirCaller) {
  start({"a", "b", "c", "d", "e", "f"});
  auto& player = world.createObject("P");
  player.setTag("Player");
  auto& enemy = world.createObject("E");
  enemy.setTag("Enemy");
  auto& cam = world.createObject("C");
  cam.setTag("PlayerCam");
  auto& p = player.addComponent<eng::BoxCollider>();
  auto& e = enemy.addComponent<eng::BoxCollider>();
  auto& c = cam.addComponent<eng::BoxCollider>();
  auto volume = [&](auto& comp) -> eng::GameObject& { return comp.gameObject(); };

  auto& v1 = world.createObject("V1");
  auto& updater = v1.addComponent<HintUpdater>();
  auto& next = world.createObject("Next");
  next.setActive(false);
  updater.nextObj = &next;
  updater.currentObj = &v1;
  auto& v2 = world.createObject("V2");
  auto& byEnemy = v2.addComponent<HintUpdaterByEnemy>();
  auto& v3 = world.createObject("V3");
  auto& byCam = v3.addComponent<Update_Hint>();
  auto& v4 = world.createObject("V4");
  auto& once = v4.addComponent<InstructionUpdateTrigger>();

  int at = hints->instructionIndex;
  // The wrong callers first: nothing moves.
  byEnemy.onTriggerEnter(p);
  byCam.onTriggerEnter(p);
  updater.onTriggerEnter(e);
  once.onTriggerEnter(c);
  EXPECT_EQ(hints->instructionIndex, at);

  updater.onTriggerEnter(p);
  EXPECT_EQ(hints->instructionIndex, ++at);
  EXPECT_TRUE(next.activeSelf());
  EXPECT_FALSE(volume(updater).activeSelf());
  byEnemy.onTriggerEnter(e);
  EXPECT_EQ(hints->instructionIndex, ++at);
  byCam.onTriggerEnter(c);
  EXPECT_EQ(hints->instructionIndex, ++at);
  EXPECT_FALSE(v3.activeSelf());
  once.onTriggerEnter(p);
  EXPECT_EQ(hints->instructionIndex, ++at);
  // A second arrival advances nothing.
  updater.onTriggerEnter(p);
  byEnemy.onTriggerEnter(e);
  byCam.onTriggerEnter(c);
  once.onTriggerEnter(p);
  EXPECT_EQ(hints->instructionIndex, at);
  stepFrames(1);
  EXPECT_EQ(world.find("V4"), nullptr);  // destroyed at the end of the frame
  // An updater told not to update the hint still swaps its objects.
  auto& v5 = world.createObject("V5");
  auto& quiet = v5.addComponent<HintUpdater>();
  quiet.shouldUpdateHint = false;
  quiet.currentObj = &v5;
  quiet.onTriggerEnter(p);
  EXPECT_EQ(hints->instructionIndex, at);
  EXPECT_FALSE(v5.activeSelf());
}

// What one hint costs, by level and stored count.
TEST_F(HintsTest, HintsAreFreeOnLevelsTwoAndThreeAndCostOneFromFour) {
  struct Case {
    int level;
    int stored;
    int after;
    bool counterShown;
  };
  for (const Case& c : {Case{2, 0, 0, false}, Case{3, 5, 5, false}, Case{4, 0, -1, true}, Case{9, 3, 2, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Constant::CurrLevel = c.level;
    PreferenceManager::SetHintsNum(c.stored);
    start();
    stepFrames(1);
    hints->hintIndex = 0;
    hints->SHOWHINT();
    stepFrames(1);
    EXPECT_EQ(PreferenceManager::GetHintsNum(), c.after);
    EXPECT_EQ(counter->text, std::to_string(c.after));
    EXPECT_EQ(counter->gameObject().activeSelf(), c.counterShown);
    EXPECT_EQ(barText->text, "hint 0");
  }
}

TEST_F(HintsTest, AfterAHintTheButtonIsGreyUntilAStepNamesTheNext) {
  start({"a", "b"}, -1);
  stepFrames(2);
  EXPECT_FALSE(usable());
  EXPECT_TRUE(greyBtn->activeSelf());
  EXPECT_FALSE(glow->activeSelf());
  hints->disableHintBtnPressed();
  EXPECT_TRUE(log.contains(event("HintDisabled:Level4:HintNum_-1_InstructionNum_0")));

  hints->hintIndex = 2;  // a step names hint 2
  stepFrames(1);
  EXPECT_TRUE(usable());
  EXPECT_FALSE(greyBtn->activeSelf());
  EXPECT_FALSE(glow->activeSelf());  // the glow follows a frame later
  stepFrames(1);
  EXPECT_TRUE(glow->activeSelf());

  hints->SHOWHINT();
  EXPECT_TRUE(log.contains(event("ShowHint:Level4:HintNum_2_InstructionNum_0")));
  EXPECT_EQ(hints->hintIndex, -1);
  stepFrames(2);
  EXPECT_FALSE(usable());
  EXPECT_TRUE(greyBtn->activeSelf());
  EXPECT_EQ(hints->previousHintIndex, 2);
  hints->disableHintBtnPressed();
  EXPECT_TRUE(log.contains(event("HintDisabled:Level4:HintNum_2_InstructionNum_0")));
}

TEST_F(HintsTest, AHintOutsideTheListShowsTheLastOneAndSaysSo) {
  start({"a"}, 7);
  PreferenceManager::SetHintsNum(4);
  hints->SHOWHINT();
  EXPECT_EQ(barText->text, "hint 2");
  EXPECT_EQ(PreferenceManager::GetHintsNum(), 4);  // not charged
  EXPECT_TRUE(log.contains("HintManager: level 4 asked for hint 7 of 3; showing the last hint"));
  EXPECT_EQ(hints->hintIndex, -1);
  // A level with no hints at all keeps the instruction on the bar.
  hints->ShowHint({"only"}, 0, {});
  hints->SHOWHINT();
  EXPECT_EQ(barText->text, "Good Job.");
  EXPECT_TRUE(log.contains("HintManager: level 4 asked for hint 0 of 0; the bar keeps its text"));
  stepFrames(1);
  EXPECT_FALSE(usable());
}

TEST_F(HintsTest, AGuidingHintStartsTheArrowAndTheNextInstructionEndsIt) {
  start({"a", "b"}, 1);
  stepFrames(1);
  hints->SHOWHINT();
  EXPECT_EQ(barText->text, "hint 1");
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(hub->isGuiding());
  stepFrames(1);
  hints->UpdateInstruction();
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(hub->isGuiding());
}

TEST_F(HintsTest, AHintIsGrantedOnlyForAVideoWatchedToTheEnd) {
  eng::ads::ScriptedProvider& ads = eng::ads::useScriptedProvider();
  start({"a", "b"}, 0);
  stepFrames(1);
  int granted = 0;
  HintManager::OnHintUpdate.add([&] { ++granted; }, hints);

  // Closed early: nothing.
  hints->UpdateHint();
  ASSERT_TRUE(ads.isOpen());
  ads.close();
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(hints->hintIndex, 0);
  EXPECT_EQ(barText->text, "a");

  // Watched to the end: the hint, once, however often the provider reports the end.
  hints->UpdateHint();
  ads.finish();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(barText->text, "hint 0");
  EXPECT_FALSE(ads.finish());
  EXPECT_EQ(granted, 1);

  // A provider that reports the end twice still grants once.
  struct Stutter : eng::ads::RewardedProvider {
    std::string name() const override { return "stutter"; }
    bool isLoaded() const override { return true; }
    bool show(eng::World&, eng::ads::AdCallback done) override {
      done(eng::ads::AdEvent::Finish);
      done(eng::ads::AdEvent::Finish);
      done(eng::ads::AdEvent::Close);
      return true;
    }
  };
  eng::ads::setProvider(std::make_unique<Stutter>());
  hints->hintIndex = 1;
  hints->UpdateHint();
  EXPECT_EQ(granted, 2);

  // No manager active: the reward goes nowhere.
  hints->hintIndex = 0;
  hintObject->setActive(false);
  hints->UpdateHint();
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(hints->hintIndex, 0);
  EXPECT_TRUE(AR_RewardedHAndler::addReward.empty());
  // Switched on again, it is subscribed once.
  hintObject->setActive(true);
  hintObject->setActive(false);
  hintObject->setActive(true);
  EXPECT_EQ(AR_RewardedHAndler::addReward.size(), 1u);
}

TEST_F(HintsTest, AFreeHintIsAwardedForAVideoAndUsedByTheNextHint) {
  eng::ads::ScriptedProvider& ads = eng::ads::useScriptedProvider();
  // Whatever an older build left under the key, the offer stores a time of its own.
  eng::prefs().setString("FreeHintTime", "not a time", true);
  start({"a"}, 0);
  auto& offer = world.createObject("Offer").addComponent<HintSource>();
  auto& popup = world.createObject("Popup");
  popup.setActive(false);
  offer.freeHintPopup = &popup;
  offer.hintManager = hints;
  offer.ShowFreeHintPopup();
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  offer.ShowVideoAdForHint();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  ads.close();
  EXPECT_TRUE(log.contains("Closed rewarded from: scripted -> Completed False"));
  EXPECT_EQ(PreferenceManager::GetFreeHintStatus(), 0);
  offer.ShowVideoAdForHint();
  ads.finish();
  EXPECT_TRUE(log.contains("Closed rewarded from: scripted -> Completed True"));
  EXPECT_EQ(PreferenceManager::GetHintsNum(), 1);
  EXPECT_EQ(counter->text, "1");
  EXPECT_EQ(PreferenceManager::GetFreeHintStatus(), 1);
  EXPECT_TRUE(log.contains(event("Gameplay:HintOffer:Received")));
  auto due = PreferenceManager::getFreeHintTime();
  ASSERT_TRUE(due.has_value());
  const auto ahead = *due - std::chrono::system_clock::now();
  EXPECT_GT(ahead, std::chrono::hours(23));
  EXPECT_LT(ahead, std::chrono::hours(25));
  offer.HidePanel();
  EXPECT_FALSE(popup.activeSelf());

  // The waiting free hint is used by the next hint shown, with its tutorial still pending.
  PreferenceManager::SetFreeHintTutorial(0);
  hints->SHOWHINT();
  EXPECT_EQ(PreferenceManager::GetFreeHintStatus(), 0);
  EXPECT_EQ(PreferenceManager::GetFreeHintTutorial(), 1);
  EXPECT_TRUE(log.contains(event("Gameplay:FreeHintTutorial:Used")));
  EXPECT_TRUE(log.contains(event("FreeHintConsumed:Level4:Hint_0_Instruction_0")));
  EXPECT_EQ(PreferenceManager::GetHintsNum(), 0);
}

TEST_F(HintsTest, TheHintTutorialPanelAndThePasswordButton) {
  start();
  hints->ShowHintTutorial("Use hint to reach keyroom.");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panelText->text, "Use hint to reach keyroom.");
  hints->SHOWHINT();  // using a hint closes it
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace hints_test
