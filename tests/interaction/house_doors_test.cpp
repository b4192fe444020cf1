// Doors of the real house, on the levels as they ship: Gloomling's patrol opens a door that is shut
// for the level and closes it behind, and the player's walk finds a closed door shut.
#include <gtest/gtest.h>

#include "enemy/alert_component.h"
#include "enemy/way_point_movement.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/navigation/navigation_system.h"
#include "engine/prefs/preference_store.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "interaction/door_manual.h"
#include "started_level.h"

namespace {

// Starts a level through the StartedLevel base, looks a door up by name and compares its flags
// with what the world then does. The patrol test steps the world until the door's pivot has swung
// to about 90 degrees and come back to about 0. The path test opens and closes the back door by
// hand and asks for the same path again after each change.
class HouseDoors : public test_level::StartedLevel {
 protected:
  HouseDoors() : StartedLevel("house-doors-prefs") {}
  DoorManual& door(const char* name) {
    eng::GameObject* d = world.find(std::string("House/Doors/") + name);
    EXPECT_NE(d, nullptr) << name;
    return *d->getComponent<DoorManual>();
  }
};

// Level 3 keeps the storeroom shut, and Gloomling's last waypoint is inside it.
TEST_F(HouseDoors, GloomlingOpensADoorShutForTheLevelAndClosesItBehind) {
  start(3);
  DoorManual& store = door("StoreroomDoor");
  // isClosedDoor and isOpen are separate flags: the first stays true through the whole test, while
  // the second follows the door as it is opened and shut.
  EXPECT_TRUE(store.isClosedDoor);
  EXPECT_FALSE(store.isOpen) << "shut at the level's start although the house has it open";
  eng::GameObject* gloom = world.findWithTag("Enemy");
  ASSERT_NE(gloom, nullptr);
  gloom->getComponent<WayPointMovement>()->SetEnemyEncounterTime(100000);
  bool opened = false, swung = false, shutAgain = false;
  // 150 * 60 = 9000 steps is the upper bound, so a patrol that never reaches the door fails the
  // expectations below instead of looping forever.
  for (int i = 0; i < 150 * 60 && !shutAgain; ++i) {
    // Written again before each step, so the flag is true going into the step whatever the last
    // one left in it.
    AlertComponent::hidePlayer = true;
    world.step();
    const float yaw = store.doorPivot->transform().localEulerAngles().y;
    if (store.isOpen) opened = true;
    if (std::abs(yaw - 90) < 1) swung = true;
    // A door that has not been opened yet is also not open and near 0 degrees, so swung must come
    // first or the start would already count as shut again.
    if (swung && !store.isOpen && std::abs(yaw) < 1) shutAgain = true;
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(swung) << "the door swings wide in front of Gloomling";
  EXPECT_TRUE(shutAgain) << "and shut again behind";
  EXPECT_TRUE(store.isClosedDoor) << "still no buttons for the player";
}

TEST_F(HouseDoors, TheWalkOfThePlayerFindsAClosedDoorShut) {
  start(9);
  auto& nav = eng::NavigationSystem::of(world);
  const eng::Vec3 from{1.5f, 0, 13}, garden{1.5f, 0, 19};
  DoorManual& back = door("BackDoor");
  ASSERT_FALSE(back.isOpen);
  // Both searches use the same two points, so the different answers come from the passage mode.
  // Anything short of Complete counts as blocked here.
  EXPECT_NE(nav.findPath(from, garden, eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
  EXPECT_EQ(nav.findPath(from, garden, eng::NavPassage::Everything).status, eng::NavPath::Status::Complete)
      << "Gloomling's agents go through";
  back.OpenDoor(false);
  // A step runs between the door's change and the next search, so the search sees an updated
  // world.
  world.step();
  EXPECT_EQ(nav.findPath(from, garden, eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
  back.CloseDoor();
  world.step();
  EXPECT_NE(nav.findPath(from, garden, eng::NavPassage::OpenGatesOnly).status, eng::NavPath::Status::Complete);
}

}  // namespace
