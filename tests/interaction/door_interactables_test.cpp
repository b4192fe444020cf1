// The doors' interactables with the HUD's real shared button: a door key picked up where it lies, the
// password machine (offered only with a usable password), and the interactable that shuts a door.
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/data/project_settings.h"
#include "game/game_manager_script.h"
#include "interaction/check_password.h"
#include "interaction/collectable.h"
#include "interaction/door_key.h"
#include "interaction/door_manual.h"
#include "interaction/interactable_as_door.h"
#include "interaction/password_machine.h"
#include "interaction_fixture.h"

namespace interaction_test {
namespace {

// Stands the player next to one interactable, asks the fixture whether the shared button is
// offered, taps it and looks at what changed. Interactables sit at kAt; the player goes to kNear,
// 0.6 in front of them, and is sent away where a fresh approach is needed. The key, the machines
// and the door are wired inside a batch that closes before the player comes near.
constexpr eng::Vec3 kAt{0, 1, 0};
constexpr eng::Vec3 kNear{0, 0, -0.6f};

TEST_F(InteractionTest, ADoorKeyIsPickedUpWithTheSharedButton) {
  auto& m = world.createObject("Manager");
  m.setTag("Manager");
  auto* manager = &m.addComponent<GameManagerScript>();
  DoorKey* key = nullptr;
  {
    eng::World::Batch batch(world);
    key = &add<DoorKey>("Key", kAt);
    key->gameObject().addComponent<Collectable>().ObjectID = 4;
  }
  standAt(kNear);
  ASSERT_TRUE(offered());
  EXPECT_TRUE(tap());
  EXPECT_TRUE(manager->hasKey(4));
  EXPECT_FALSE(key->gameObject().activeSelf()) << "nothing to fly away: the key is put away";
  EXPECT_FALSE(offered());
}

TEST_F(InteractionTest, ThePasswordMachineIsOfferedOnlyWithAUsablePassword) {
  for (const char* password : {"", "12a", "1234"}) {
    SCOPED_TRACE(password);
    // The player leaves first, so the next machine is judged on a new approach.
    away();
    PasswordMachine* m = nullptr;
    {
      eng::World::Batch batch(world);
      m = &add<PasswordMachine>(std::string("Machine") + password, kAt);
      m->Password = password;
      m->preciseInteraction = false;
    }
    standAt(kNear);
    EXPECT_EQ(offered(), std::string(password) == "1234");
    // The machines share one spot, so a finished one has to go before the next is tested.
    m->gameObject().setActive(false);
  }
}

TEST_F(InteractionTest, TheDoorCloserIsOfferedOnceItKnowsItsDoorAndShutsIt) {
  auto& closer = add<InteractableAsDoor>("Closer", kAt);
  closer.gameObject().setLayer(0);  // the door volumes meet the default layer, not the trigger layer
  closer.preciseInteraction = false;
  closer.shouldUpdateHint = false;
  closer.mObject = &world.createObject("Latch", &closer.transform());
  closer.soundForDoor = &closer.gameObject().addComponent<eng::SoundSource>();
  closer.soundForDoor->clip = "door_open";
  closer.soundForDoor->playOnAwake = false;
  standAt(kNear);
  EXPECT_FALSE(offered()) << "no door known yet";
  away();

  DoorManual* door = nullptr;
  {
    eng::World::Batch batch(world);
    auto& d = world.createObject("KitchenDoor");
    d.setTag("Door");
    d.setLayer(eng::projectSettings().layerIndex("DoorVolume"));
    d.transform().setPosition({0, 0, 1.2f});
    auto& vol = d.addComponent<eng::BoxCollider>();
    vol.isTrigger = true;
    vol.center = {0, 1.1f, 0};
    // Around the door at z 1.2 this covers z 0.4 to 2.0. The closer stands at z 0, so its own
    // collider has to reach in for the two to meet.
    vol.size = {1.2f, 2.2f, 1.6f};
    door = &d.addComponent<DoorManual>();
    door->doorPivot = &world.createObject("Pivot", &d.transform());
    door->doorOpeningValue = {0, 90, 0};
    door->isOpen = true;
    // The pivot is turned to match isOpen, so that shutting has a real 90 degrees to swing back.
    door->doorPivot->transform().setLocalEulerAngles({0, 90, 0});
  }
  step(2);
  EXPECT_EQ(closer.doorManual.get(), door);
  EXPECT_TRUE(log.contains("BUTTON PRESSED"));
  standAt(kNear);
  ASSERT_TRUE(offered());
  tap();
  EXPECT_FALSE(door->isOpen);
  EXPECT_TRUE(closer.soundForDoor->isPlaying());
  seconds(door->doorCloseTime + 0.1f);
  // deltaAngle takes the short way round, so a reading of 359.8 counts as 0.2 from shut.
  EXPECT_LT(std::abs(eng::math::deltaAngle(door->doorPivot->transform().localEulerAngles().y, 0)), 0.5f);
}

}  // namespace
}  // namespace interaction_test
