// The level start on a small fixture scene: which level is played, what the first levels switch off,
// what the template's record hands to the player, Gloomling, the tray and the hint bar.
#include <gtest/gtest.h>

#include <memory>

#include "enemy/way_point_movement.h"
#include "game/level_bounded_area.h"
#include "game/level_spawner.h"
#include "game/preference_manager.h"
#include "game_fixture.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/door_manual.h"

namespace {

// Reads the level number while it is created, as any level-dependent component does.
class LevelProbe : public eng::Component {
 public:
  // No level has the number -99, so a probe that was never created cannot pass for one that read a
  // level. The value is static because the test reads it without looking up the probe, and it
  // outlives the world.
  static inline int seenAtCreate = -99;
  void onCreate() override { seenAtCreate = Constant::CurrLevel; }
};

}  // namespace

// Makes the type known by name, since kScene asks for a component of type "LevelProbe".
GLOOM_COMPONENT(LevelProbe, eng::Component);

namespace {

// Fixture level n: start poses that name the level, Gloomling on (except level 3), an opening
// cinematic in level 4, two waypoints, two instructions, tools 0 and 3.
std::string fixtureLevel(int n) {
  const std::string name = "Fix" + std::to_string(n);
  const std::string p = std::to_string(n);
  // Nearly every value is derived from n, so a test can tell which level's record it received.
  // Level 5 gives root Fix5, the player at (5, 0, 2) turned by 50 degrees, Gloomling at (-5, 0,
  // 1), an encounter time of 25 and hint index 5 % 2 = 1. The references are paths that begin with
  // the root's name, so the name has to be spliced into each of them. The waypoint volumes start
  // disabled, which the patrol test relies on.
  return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "LevelData",
      "PlayerStartPosition": ")" + name + R"(/PlayerStart", "ChildStartPosition": ")" + name + R"(/ChildStart",
      "WaitBeforeWaypointMovement": 1.0, "isStartCinematicOn": )" + (n == 4 ? "true" : "false") + R"(,
      "shouldChildEnableInLevel": )" + (n == 3 ? "false" : "true") + R"(, "ChildWaypointLoopMovement": true,
      "enemyCounterTime": )" + std::to_string(20 + n) + R"(, "levelDataHintIndex": )" + std::to_string(n % 2) + R"(,
      "ChildlevelWayPoints": [")" + name + R"(/WP1", ")" + name + R"(/WP2"],
      "instructions": ["L)" + p + R"( first", "L)" + p + R"( second"],
      "HintsDetails": [")" + name + R"(/Hint"], "toolsForLevel": ["Crowbar", "SquechyCushion"]}],
    "children": [
      {"name": "PlayerStart", "transform": {"position": [)" + p + R"(, 0, 2], "rotation": [0, )" + std::to_string(10 * n) + R"(, 0]}},
      {"name": "ChildStart", "transform": {"position": [-)" + p + R"(, 0, 1], "rotation": [0, 90, 0]}},
      {"name": "WP1", "tag": "WayPoint", "transform": {"position": [1, 0, 5]}, "components": [{"type": "WayPoint"},
        {"type": "BoxCollider", "enabled": false, "isTrigger": true}]},
      {"name": "WP2", "tag": "WayPoint", "transform": {"position": [4, 0, 5]}, "components": [{"type": "WayPoint"},
        {"type": "BoxCollider", "enabled": false, "isTrigger": true}]},
      {"name": "Hint", "components": [{"type": "HintData", "Hint": "look here"}]}
    ]}]})";
}

// Several tests depend on the order and state of things in this scene. The probe comes first and
// the spawner last, so creation in plain file order would fail the probe test. HideControl is the
// first child of HideModule, and each tray slot has Light as child 0 and Icon as child 1. Neighbor
// starts inactive, so finding it active means the spawner switched it on. The bat exists as a tool
// but is in no fixture level's toolsForLevel. The episodes have eight levels, one level and none.
const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "LevelProbe"}]},
  {"name": "HUD", "tag": "HUD", "components": [{"type": "HUD", "HideBtn": "HUD/HideBtn", "WitchIndicator": "HUD/Witch"}],
   "children": [{"name": "HideBtn"}, {"name": "Witch"},
     {"name": "Tray", "components": [{"type": "Inventory", "allInventoryUIbtns": ["HUD/Tray/S0", "HUD/Tray/S1", "HUD/Tray/S2"],
        "allMyTools": ["HUD/Tools/Crowbar", "HUD/Tools/Cushion", "HUD/Tools/Bat"]}],
      "children": [
        {"name": "S0", "active": false, "children": [{"name": "Light", "active": false}, {"name": "Icon", "active": false}]},
        {"name": "S1", "active": false, "children": [{"name": "Light", "active": false}, {"name": "Icon", "active": false}]},
        {"name": "S2", "active": false, "children": [{"name": "Light", "active": false}, {"name": "Icon", "active": false}]}]},
     {"name": "Tools", "children": [
        {"name": "Crowbar", "components": [{"type": "Tool", "id": "Crowbar"}]},
        {"name": "Cushion", "components": [{"type": "Tool", "id": "SquechyCushion"}]},
        {"name": "Bat", "components": [{"type": "Tool", "id": "baseballBat"}]}]}]},
  {"name": "HideModule", "tag": "HideModule", "children": [{"name": "HideControl"}, {"name": "Other"}]},
  {"name": "Hint", "tag": "Hint", "components": [{"type": "HintManager", "instructionBar": "Hint/Bar"}],
   "children": [{"name": "Bar", "active": false}]},
  {"name": "Player", "tag": "Player", "children": [{"name": "Rig", "tag": "PlayerCam"}]},
  {"name": "Neighbor", "tag": "Enemy", "active": false, "components": [{"type": "WayPointMovement"}]},
  {"name": "Doors", "components": [{"type": "LevelBoundedArea", "doorObjects": ["Doors/D1"], "doorObjects2": ["Doors/D2"],
      "doorObjects3": ["Doors/D3"], "doorObjects4": ["Doors/D4a", "Doors/D4b"]}],
   "children": [{"name": "D1", "components": [{"type": "DoorManual"}]}, {"name": "D2", "components": [{"type": "DoorManual"}]},
     {"name": "D3", "components": [{"type": "DoorManual"}]}, {"name": "D4a", "components": [{"type": "DoorManual"}]},
     {"name": "D4b", "components": [{"type": "DoorManual"}]}]},
  {"name": "Spawner", "components": [{"type": "LevelSpawner",
     "levelEp1": ["fix01", "fix02", "fix03", "fix04", "fix05", "fix06", "fix07", "fix08"],
     "levelEp2": ["fix05"], "levelEp3": [],
     "gloomling": "Neighbor", "Player": "Player", "playerCam": "Player/Rig", "inventory": "HUD/Tray"}]}
]})";

// Writes eight level templates to the test directory and rebuilds the scene on each play().
// Progress lives outside the world, in Constant and the stored preferences, so a test sets those,
// calls play() and then looks at the new scene.
class Spawner : public gt::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int n = 1; n <= 8; ++n) {
      char file[32];
      std::snprintf(file, sizeof file, "levels/fix%02d.json", n);
      write(file, fixtureLevel(n));
    }
    // The spawner's level names, such as fix01, are looked up below this directory, so the
    // templates written above are used in place of the shipped ones.
    LevelTemplates::setContentDir(dir_.string());
  }

  // A fresh gameplay scene, as Next, Retry or a level button would load it, and its first frame.
  void play(const char* scene = kScene) {
    // The old world is destroyed before the new one is built. Assigning directly would construct
    // the second world while the first was still alive.
    world_.reset();
    world_ = std::make_unique<eng::World>();
    // Scene requests are only recorded and reported as successful. The fixture scene therefore
    // stays in place after a request for the menu and can still be inspected.
    world_->setSceneSource([this](eng::World&, const std::string& name) {
      sceneLoads_.push_back(name);
      return true;
    });
    eng::SceneLoader loader(dir_.string());
    auto report = loader.loadText(*world_, scene, "fixture");
    // A failed assertion here returns from play() only; the calling test goes on.
    ASSERT_TRUE(report.ok()) << report.text();
    // The spawner does its work in this first frame, so the level is in place when play() returns.
    world_->step();
  }
  LevelSpawner& spawner() { return *world_->findObjectOfType<LevelSpawner>(); }
  // By path from an active root, whether or not the object itself is active.
  eng::GameObject& obj(const std::string& path) {
    // "HUD/Tray/S0" is split at its first slash: the world finds the root "HUD", then the rest,
    // "Tray/S0", is followed through its transform. A path without a slash names the root itself.
    const auto slash = path.find('/');
    eng::GameObject* root = world_->find(path.substr(0, slash));
    EXPECT_NE(root, nullptr) << path;
    if (slash == std::string::npos) return *root;
    eng::Transform* t = root->transform().find(path.substr(slash + 1));
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  // Unlike World::find, which does not return the inactive Neighbor, this goes through all
  // objects. The first match wins, so it suits only names that occur once in the scene.
  eng::GameObject* findAny(const std::string& name) {
    for (auto* g : world_->allObjects())
      if (g->name() == name) return g;
    return nullptr;
  }
  bool closed(const char* door) { return findAny(door)->getComponent<DoorManual>()->isClosedDoor; }

  std::unique_ptr<eng::World> world_;
  // Collects over all play() calls of a test; play() does not clear it.
  std::vector<std::string> sceneLoads_;
};

}  // namespace

TEST_F(Spawner, PlaysTheStoredLevelUnlessAReplayIsPending) {
  // Only a positive ReplayLevel counts as pending. With 5 pending over a stored 3, level 5 is
  // played and the request drops to 0; with -2 the stored level 3 is played and the -2 stays as it
  // was.
  struct Case {
    int replay, stored, expected;
  } cases[] = {{0, 3, 3}, {-2, 3, 3}, {5, 3, 5}, {1, 2, 1}};
  for (const auto& c : cases) {
    Constant::CurrEP = 1;
    Constant::ReplayLevel = c.replay;
    PreferenceManager::setCurrentLevel(c.stored);
    play();
    EXPECT_EQ(LevelSpawner::currentLevel, c.expected) << c.replay << "/" << c.stored;
    EXPECT_EQ(Constant::CurrLevel, c.expected);
    EXPECT_EQ(Constant::ReplayLevel, c.replay > 0 ? 0 : c.replay) << "a pending replay is used up";
    ASSERT_TRUE(spawner().levelObject());
    EXPECT_EQ(spawner().levelObject()->name(), "Fix" + std::to_string(c.expected));
  }
}

TEST_F(Spawner, ChoosesTheLevelBeforeAnyOtherComponentIsCreated) {
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(6);
  play();  // the probe comes first in the scene file
  EXPECT_EQ(LevelProbe::seenAtCreate, 6);
}

TEST_F(Spawner, ReplayIsUsedOnceThenTheStoredLevelComesBack) {
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(2);
  Constant::ReplayLevel = 6;
  play();
  EXPECT_EQ(LevelSpawner::currentLevel, 6);
  // Nothing is set between the two calls, so level 2 can come back only because the first start
  // used up the replay request.
  play();  // Next
  EXPECT_EQ(LevelSpawner::currentLevel, 2);
  EXPECT_EQ(Constant::CurrLevel, 2);
}

TEST_F(Spawner, RetryAfterWinningLevelOneReplaysItWhileTheBoundedAreaReadsTheStoredLevel) {
  // The level-complete screen of level 1 stored 2; Retry asks for level 1 again.
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(2);
  Constant::ReplayLevel = 1;
  play();
  EXPECT_EQ(LevelSpawner::currentLevel, 1);
  EXPECT_EQ(Constant::CurrLevel, 1);
  // CurrLevel is 1 here, so D1 would be closed if the bounded area went by the level being played.
  EXPECT_FALSE(closed("D1"));
  EXPECT_TRUE(closed("D2")) << "the bounded area follows the stored level, not CurrLevel";
  EXPECT_FALSE(closed("D3"));
}

// Level 4 closes two doors together, level 5 none, and the same stored level 1 closes D1 in
// episode 1 but nothing in episodes 2 and 0.
TEST_F(Spawner, BoundedAreaClosesTheDoorsOfStoredLevelsOneToFourOfEpisodeOne) {
  struct Case {
    int ep, stored;
    std::vector<const char*> closedDoors;
  } cases[] = {{1, 1, {"D1"}}, {1, 3, {"D3"}}, {1, 4, {"D4a", "D4b"}}, {1, 5, {}}, {2, 1, {}}, {0, 1, {}}};
  for (const auto& c : cases) {
    // The episode is set before the level because stored levels are kept per episode, under keys
    // such as "Level1" and "Level2".
    Constant::CurrEP = c.ep;
    PreferenceManager::setCurrentLevel(c.stored);
    play();
    for (const char* d : {"D1", "D2", "D3", "D4a", "D4b"}) {
      bool expected = false;
      // Compared as std::string, since comparing two const char* values would compare addresses
      // and not the text.
      for (const char* e : c.closedDoors) expected = expected || std::string(e) == d;
      EXPECT_EQ(closed(d), expected) << "episode " << c.ep << " level " << c.stored << " door " << d;
    }
  }
}

TEST_F(Spawner, TheFirstLevelsSwitchOffTheIndicatorAndHiding) {
  // Covers both thresholds from each side: the indicator appears from level 3, the hide control
  // and its button from level 7. Each round loads a fresh scene, so nothing switched off for one
  // level carries over to the next.
  for (int level = 1; level <= 8; ++level) {
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(level);
    play();
    EXPECT_EQ(obj("HUD/Witch").activeSelf(), level > 2) << "enemy indicator, level " << level;
    EXPECT_EQ(obj("HideModule/HideControl").activeSelf(), level > 6) << "hide control, level " << level;
    EXPECT_TRUE(obj("HideModule/Other").activeSelf()) << "only the first child of the hide module";
    EXPECT_EQ(obj("HUD/HideBtn").activeSelf(), level > 6) << "hide button, level " << level;
  }
}

// Level 5 is used because its values differ from each other and from the scene's own defaults:
// encounter time 20 + 5 = 25, rotation 10 * 5 = 50 and hint index 5 % 2 = 1. It also has Gloomling
// on and no cinematic, so the patrol starts in the first frame.
TEST_F(Spawner, HandsTheRecordToPlayerHintsAndGloomling) {
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(5);
  play();
  LevelSpawner& s = spawner();
  ASSERT_TRUE(s.currentLevelObject);
  EXPECT_EQ(s.GetEncounterTime(), 25);

  const eng::Transform& player = obj("Player").transform();
  EXPECT_NEAR((player.position() - eng::Vec3(5, 0, 2)).length(), 0, 1e-4f);
  EXPECT_NEAR(player.eulerAngles().y, 50, 1e-3f);
  EXPECT_NEAR(obj("Player/Rig").transform().eulerAngles().y, 50, 1e-3f) << "the camera rig takes the start rotation";

  auto& hints = *obj("Hint").getComponent<HintManager>();
  EXPECT_TRUE(obj("Hint/Bar").activeSelf());
  EXPECT_EQ(hints.instructions(), (std::vector<std::string>{"L5 first", "L5 second"}));
  EXPECT_EQ(hints.currentInstruction(), "L5 first");
  EXPECT_EQ(hints.hintIndex, 1);
  ASSERT_EQ(hints.hints_data.size(), 1u);
  EXPECT_EQ(hints.hints_data[0]->Hint, "look here");
  // The first call moves on to "L5 second", the second runs past the end of the two instructions
  // and leaves the closing text.
  hints.UpdateInstruction();
  hints.UpdateInstruction();
  EXPECT_EQ(hints.currentInstruction(), "Good Job.");

  eng::GameObject* gloom = world_->find("Neighbor");
  ASSERT_TRUE(gloom) << "Gloomling is active";
  EXPECT_NEAR((gloom->transform().position() - eng::Vec3(-5, 0, 1)).length(), 0, 1e-4f);
  auto& patrol = *gloom->getComponent<WayPointMovement>();
  ASSERT_EQ(patrol.wayPointsData.size(), 2u);
  EXPECT_EQ(patrol.wayPointsData[0].get(), s.currentLevelObject->ChildlevelWayPoints[0].get())
      << "the patrol walks the instance's waypoints, not the template's";
  EXPECT_EQ(Constant::EncounterTime, 25);
  EXPECT_TRUE(patrol.isLoop);
  // The patrol has been given its waypoints but has not chosen a target yet, so no volume is
  // switched on.
  EXPECT_EQ(patrol.nextLocation, -1);
  EXPECT_FALSE(patrol.wayPointsData[0]->triggerEnabled());
  // Just past the fixture's WaitBeforeWaypointMovement of 1.0 s. From then on only the volume of
  // the current target is enabled; the second waypoint's stays off.
  world_->runFor(1.1);
  EXPECT_EQ(patrol.nextLocation, 0) << "the first move starts after WaitBeforeWaypointMovement";
  EXPECT_TRUE(patrol.wayPointsData[0]->triggerEnabled());
  EXPECT_FALSE(patrol.wayPointsData[1]->triggerEnabled());
}

TEST_F(Spawner, GloomlingWaitsForTheCinematicOrStaysAwayWhenTheLevelHasNone) {
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(4);  // opening cinematic
  play();
  EXPECT_EQ(world_->find("Neighbor"), nullptr) << "not before the cinematic closes";
  // 10 is the value from before any patrol has started. Starting level 4's patrol replaces it with
  // 20 + 4 = 24.
  EXPECT_EQ(Constant::EncounterTime, 10);
  // Called by name, the way scene data reaches a method; the level 3 case below calls the same
  // method directly.
  spawner().call("EnableGloomling");  // the cinematic's end
  ASSERT_NE(world_->find("Neighbor"), nullptr);
  EXPECT_EQ(Constant::EncounterTime, 24);

  PreferenceManager::setCurrentLevel(3);  // no Gloomling in this level
  play();
  // Even an explicit request must not bring Gloomling into a level whose shouldChildEnableInLevel
  // is false.
  spawner().EnableGloomling();
  EXPECT_EQ(world_->find("Neighbor"), nullptr);
  EXPECT_FALSE(findAny("Neighbor")->activeSelf());
  // A patrol started for level 3 would have set 23. The 24 is left from level 4, because this
  // value is static and outlives the world.
  EXPECT_EQ(Constant::EncounterTime, 24) << "no patrol was started: the last interval stands";
}

TEST_F(Spawner, EpisodesPickTheirListAndEpisodeTwoHidesTheHintBar) {
  Constant::CurrEP = 0;  // not chosen yet: episode 1's levels, under the key "Level0"
  eng::prefs().setInt("Level0", 7);
  // A decoy: if episode 0 read episode 1's key, Fix2 would be played and not Fix7.
  eng::prefs().setInt("Level1", 2);
  play();
  EXPECT_EQ(spawner().levelObject()->name(), "Fix7");

  Constant::CurrEP = 2;
  // Level 1 of episode 2 is the list's first entry, fix05. The template is Fix5 while CurrLevel is
  // 1, which is why the indicator is off below although level 5 of episode 1 shows it.
  eng::prefs().setInt("Level2", 1);
  play();
  EXPECT_EQ(spawner().levelObject()->name(), "Fix5");
  EXPECT_FALSE(obj("HUD/Witch").activeSelf()) << "the early-level switches follow CurrLevel in every episode";
  auto& hints = *obj("Hint").getComponent<HintManager>();
  EXPECT_EQ(hints.instructionIndex, -1) << "no ShowHint in episode 2";
  EXPECT_FALSE(findAny("Bar")->activeSelf());
}

TEST_F(Spawner, ALevelNumberOutsideTheEpisodeNeverReadsPastItsList) {
  struct Case {
    // Episode 1 has eight fixture levels. Numbers above the list play the last one, so 9 and 16
    // both give 8; numbers below 1 play the first, so 0 and -3 both give 1.
    int stored, played;
  } cases[] = {{16, 8}, {9, 8}, {0, 1}, {-3, 1}};
  for (const auto& c : cases) {
    Constant::CurrEP = 1;
    // Written straight to the preferences, so the number reaches the spawner exactly as given
    // here.
    eng::prefs().setInt("Level1", c.stored);
    log_.clear();
    play();
    EXPECT_EQ(LevelSpawner::currentLevel, c.played) << c.stored;
    EXPECT_EQ(Constant::CurrLevel, c.played) << "design events and Retry name the level played";
    EXPECT_EQ(spawner().levelObject()->name(), "Fix" + std::to_string(c.played));
    EXPECT_TRUE(log_.containsSubstring("level " + std::to_string(c.stored) + " does not exist in episode 1"))
        << c.stored;
  }
}

TEST_F(Spawner, AnEpisodeWithoutLevelsGoesBackToTheMenu) {
  Constant::CurrEP = 3;
  play();
  // Comparing the whole list also proves that the menu was asked for exactly once.
  EXPECT_EQ(sceneLoads_, (std::vector<std::string>{"Menu"}));
  EXPECT_TRUE(log_.containsSubstring("episode 3 has no levels; loading the menu"));
}

TEST_F(Spawner, AnExploreLevelPlacesThePlayerAndHandsOverNothingElse) {
  // Scene data that calls CreateExploreLevel itself switches the spawner's own first frame off.
  std::string scene = kScene;
  // This text must match kScene character for character, spaces included. If the scene's wording
  // changes, find() returns npos and replace() throws std::out_of_range.
  const std::string from = R"({"type": "LevelSpawner",)";
  scene.replace(scene.find(from), from.size(), R"({"type": "LevelSpawner", "enabled": false,)");
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(2);
  // Tools 0 and 3 both belong to level 2, so an ordinary start would put them back in the tray.
  // That gives the empty inventory below its meaning.
  PreferenceManager::SetInventoryKeys("0,3");
  play(scene.c_str());
  // The first frame has passed without creating a level, so whatever is found afterwards comes
  // from the explicit call.
  EXPECT_EQ(spawner().levelObject(), nullptr);
  ASSERT_TRUE(spawner().call("CreateExploreLevel"));
  ASSERT_NE(spawner().levelObject(), nullptr);
  EXPECT_EQ(spawner().levelObject()->name(), "Fix2");
  EXPECT_NEAR((obj("Player").transform().position() - eng::Vec3(2, 0, 2)).length(), 0, 1e-4f);
  EXPECT_FALSE(obj("Hint/Bar").activeSelf());
  EXPECT_EQ(obj("Hint").getComponent<HintManager>()->instructionIndex, -1);
  EXPECT_TRUE(world_->findObjectOfType<Inventory>()->myInventory().empty());
  EXPECT_EQ(world_->find("Neighbor"), nullptr);
  // An ordinary start of level 2 would have begun a patrol and set 22.
  EXPECT_EQ(Constant::EncounterTime, 10);
}

// Three different failures: valid JSON whose root lacks the record, a record with text where a
// number belongs, and a file that is gone. The log is not cleared between them, so each expected
// message is recognised by its template's name.
TEST_F(Spawner, ABrokenTemplateIsReportedByName) {
  // Replaces the good template written by SetUp, and has to happen before play() loads it.
  write("levels/fix02.json", R"({"objects": [{"name": "NoRecord"}]})");
  write("levels/fix06.json", R"({"objects": [{"name": "Bad", "components": [{"type": "LevelData", "enemyCounterTime": "soon"}]}]})");
  Constant::CurrEP = 1;
  PreferenceManager::setCurrentLevel(2);
  play();
  EXPECT_FALSE(spawner().currentLevelObject);
  EXPECT_TRUE(log_.containsSubstring("template \"fix02\" has no LevelData on its root object"));
  PreferenceManager::setCurrentLevel(6);
  play();
  EXPECT_TRUE(log_.containsSubstring("fix06.json"));
  EXPECT_TRUE(log_.containsSubstring("level 6 (template \"fix06\") could not be loaded"));
  PreferenceManager::setCurrentLevel(1);
  // Level 1 has not been played earlier in this test, so its template is first asked for after the
  // file is gone.
  std::filesystem::remove(dir_ / "levels/fix01.json");
  play();
  EXPECT_TRUE(log_.containsSubstring("fix01.json: /: cannot read the level template"));
}

TEST_F(Spawner, CarriedToolsReturnToTheTrayInCollectionOrder) {
  struct Case {
    const char* stored;
    // Slots fill from the left without gaps. "3,0,3" puts the cushion first and the crowbar
    // second, and the repeated 3 takes no third slot. In "12,0" the bat is dropped and the crowbar
    // moves up to slot 0. In "0,x,3" the unreadable entry is skipped and the tools around it are
    // kept.
    std::vector<const char*> slots;  // tool object per filled slot
  } cases[] = {{"3,0,3", {"Cushion", "Crowbar"}},
               {"12,0", {"Crowbar"}},  // the bat is not a tool of the level
               {"", {}},
               {"0,x,3", {"Crowbar", "Cushion"}}};
  for (const auto& c : cases) {
    Constant::CurrEP = 1;
    PreferenceManager::setCurrentLevel(1);
    PreferenceManager::SetInventoryKeys(c.stored);
    play();
    auto& inv = *world_->findObjectOfType<Inventory>();
    EXPECT_EQ(inv.myInventory().size(), c.slots.size()) << c.stored;
    // Checks all three tray slots, so a slot that should have stayed empty is caught as well.
    for (size_t i = 0; i < 3; ++i) {
      const bool filled = i < c.slots.size();
      eng::GameObject& slot = *inv.allInventoryUIbtns[i];
      EXPECT_EQ(slot.activeSelf(), filled) << c.stored << " slot " << i;
      EXPECT_EQ(slot.transform().child(1)->gameObject().activeSelf(), filled);
      EXPECT_FALSE(slot.transform().child(0)->gameObject().activeSelf()) << "highlights stay off";
      if (filled) {
        const std::string tool = c.slots[i];
        bool mapped = false;
        // The inventory maps a tool id to its slot, so the entries are searched for one that has
        // both this slot and the expected id. Only the crowbar and the cushion occur in the cases,
        // so any name other than "Crowbar" is taken as the cushion; a third tool would need its
        // own branch.
        for (auto& [id, s] : inv.myInventory())
          mapped = mapped || (s.get() == &slot && (tool == "Crowbar" ? id == ToolsIds::Crowbar : id == ToolsIds::SquechyCushion));
        EXPECT_TRUE(mapped) << c.stored << " slot " << i << " should hold " << tool;
      }
    }
    // The stored text keeps its repeated, foreign and unreadable entries; filling the tray only
    // reads it.
    EXPECT_EQ(PreferenceManager::GetInventoryKeys(), c.stored) << "nothing is written back";
  }
  // Looks at the log of all rounds together, which works because the loop does not clear it.
  EXPECT_TRUE(log_.containsSubstring("\"x\", which is not a tool number"));
}
