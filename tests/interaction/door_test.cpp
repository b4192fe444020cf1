// Doors in a HUD wired as the gameplay scene wires it: the player's door buttons, Gloomling's door
// volumes sharing the open flag, key doors and their key places, random locks, and the bad level
// data that must leave a door shut for everybody.
#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "enemy/enemy_door_interaction.h"
#include "game/sound_manager.h"
#include "hud/hud_fixture.h"
#include "interaction/collectable.h"
#include "interaction/door_bug.h"
#include "interaction/door_key.h"
#include "interaction/door_liver.h"
#include "interaction/door_locks.h"
#include "interaction/open_door.h"

namespace {

using hud_test::HudTest;

// Plays door behaviour by calling trigger and button methods directly and letting the world run
// just past each swing, then compares pivot angles, the open flag and the HUD buttons. Doors
// supplies two plain doors and helpers for bodies and for Gloomling's volumes; KeyDoors adds a
// lock with a chosen number of key places on a fixture door. The player's buttons and a
// character's volume share the isOpen flag on DoorManual. That flag changes as a swing starts, so
// it can be checked at once, while the angle needs the run.
float yawOf(const DoorManual& d) { return d.doorPivot->transform().localEulerAngles().y; }
// Angles are compared the short way round, so -38 matches a reading of 322 and 359.8 matches 0;
// the margin is half a degree.
bool near(float a, float b) { return std::abs(eng::math::deltaAngle(a, b)) < 0.5f; }

class Doors : public HudTest {
 protected:
  // The fixture's own two doors are key doors (it wires a lock to each); these are plain ones.
  void SetUp() override {
    HudTest::SetUp();
    c = &plainDoor("DoorC");
    d2 = &plainDoor("DoorD");
  }
  DoorManual& plainDoor(const std::string& name) {
    eng::World::Batch batch(world);
    return door(name.c_str());
  }
  DoorManual* c = nullptr;
  DoorManual* d2 = nullptr;
  // A collider on an object with the tag, for trigger calls.
  eng::Component& body(const char* name, const char* tag) {
    auto& g = world.createObject(name);
    g.setTag(tag);
    return g.addComponent<eng::BoxCollider>();
  }
  EnemyDoorInteraction& volumeFor(DoorManual& d) {
    auto& v = world.createObject(d.gameObject().name() + "EnemyVolume");
    auto& e = v.addComponent<EnemyDoorInteraction>();
    // The volume turns the same pivot as the door itself and reaches the shared flag through
    // doorObj. Both are set after the component is added and before the first trigger call.
    e.doorObj = &d;
    e.doorPivot = d.doorPivot.get();
    return e;
  }
};

TEST_F(Doors, TheButtonsSwingTheDoorAndATapMidSwingTurnsItBack) {
  eng::Component& camBody = body("Cam", "PlayerCam");
  c->onTriggerEnter(camBody);
  EXPECT_TRUE(log.contains("ENTER FROM DOOR"));
  EXPECT_TRUE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));

  hud->DoorOpenPressed();
  EXPECT_TRUE(c->isOpen);
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_TRUE(on("DoorCloseBtn")) << "an opened door offers its close button";
  world.runFor(c->doorOpenTime + 0.1);
  EXPECT_TRUE(near(yawOf(*c), 90)) << yawOf(*c);
  EXPECT_TRUE(c->dooropened);

  // Closing, then tapping again half way: the door turns back open from where it stood.
  hud->DoorOpenPressed();
  // DoorOpenPressed works as a toggle: on an open door the same call starts closing.
  EXPECT_FALSE(c->isOpen);
  world.runFor(c->doorCloseTime / 2);
  // An angle between 5 and 85 proves that the next tap falls within the swing and not after it.
  const float mid = yawOf(*c);
  EXPECT_GT(mid, 5.0f);
  EXPECT_LT(mid, 85.0f);
  hud->DoorOpenPressed();
  EXPECT_TRUE(c->isOpen);
  world.runFor(c->doorOpenTime + 0.1);
  EXPECT_TRUE(near(yawOf(*c), 90));

  // Leaving the volume takes both buttons away; the door stays as it is.
  c->onTriggerLeave(camBody);
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  EXPECT_TRUE(c->isOpen);
}

TEST_F(Doors, LockedAndKeyDoorsNeverOfferTheDoorButtons) {
  eng::Component& camBody = body("Cam", "PlayerCam");
  // Either flag alone is enough to withhold the buttons: c is only closed, d2 only has a key.
  // Neither entry is logged.
  c->isClosedDoor = true;
  d2->key = true;
  c->onTriggerEnter(camBody);
  d2->onTriggerEnter(camBody);
  EXPECT_FALSE(on("DoorOpenBtn"));
  EXPECT_FALSE(on("DoorCloseBtn"));
  EXPECT_FALSE(log.contains("ENTER FROM DOOR"));
}

TEST_F(Doors, GloomlingsVolumeOpensAndClosesBehindSharingTheOpenFlag) {
  eng::Component& gloom = body("Gloom", "Enemy");
  eng::Component& guard = body("Guard", "NPC");
  eng::Component& cam = body("Cam", "PlayerCam");
  EnemyDoorInteraction& v = volumeFor(*c);

  // Only characters count.
  v.onTriggerEnter(cam);
  world.runFor(1.1);
  EXPECT_FALSE(c->isOpen);

  // A closed door opens in a second and closes behind.
  v.onTriggerEnter(gloom);
  EXPECT_TRUE(c->isOpen) << "the flag is set as the swing starts";
  world.runFor(1.05);
  EXPECT_TRUE(near(yawOf(*c), 90));
  v.onTriggerLeave(gloom);
  EXPECT_FALSE(c->isOpen);
  world.runFor(1.05);
  EXPECT_TRUE(near(yawOf(*c), 0));

  // Leaving half way through the swing turns it back shut.
  v.onTriggerEnter(guard);
  world.runFor(0.5);
  v.onTriggerLeave(guard);
  world.runFor(1.05);
  EXPECT_TRUE(near(yawOf(*c), 0));
  EXPECT_FALSE(c->isOpen);

  // A door the player opened is not swung again, and is closed behind Gloomling.
  c->OpenDoor(false);
  world.runFor(c->doorOpenTime + 0.1);
  v.onTriggerEnter(gloom);
  // Looked at straight after the trigger, while a swing started by it would still be running.
  EXPECT_FALSE(eng::tween::isTweening(*c->doorPivot)) << "an open door is not re-animated";
  v.onTriggerLeave(gloom);
  EXPECT_FALSE(c->isOpen);
  world.runFor(1.05);
  EXPECT_TRUE(near(yawOf(*c), 0));

  // Two characters: the door stays open until the last has left.
  v.onTriggerEnter(gloom);
  v.onTriggerEnter(guard);
  // The first to leave must not shut the door, so the volume has to keep track of who is inside;
  // closing waits for the guard.
  v.onTriggerLeave(gloom);
  EXPECT_TRUE(c->isOpen) << "not shut on the guard still in the doorway";
  v.onTriggerLeave(guard);
  EXPECT_FALSE(c->isOpen);
}

TEST_F(Doors, DoorKindsOfTheEnemyVolume) {
  // The flags choose the motion: plain doors turn about y, bathroom and fridge about z, sliders
  // move along x, and a second leaf takes the opposite sign. The fridge starts with isOpen true
  // and must swing all the same, and its flag keeps that value throughout.
  struct Case {
    const char* name;
    bool fridge, slider, bathroom, secondLeaf, startOpen;
    eng::Vec3 first, second;  // after opening: local rotation (hinged) or position (sliding)
    bool flagAfter;
  } cases[] = {
      {"hinged, one leaf", false, false, false, false, false, {0, 90, 0}, {0, 0, 0}, true},
      {"hinged, two leaves", false, false, false, true, false, {0, 90, 0}, {0, -90, 0}, true},
      {"bathroom", false, false, true, false, false, {0, 0, 90}, {0, 0, 0}, true},
      {"sliding", false, true, false, true, false, {1.3f, 0, 0}, {-1.3f, 0, 0}, true},
      {"fridge ignores the flag", true, false, false, false, true, {0, 0, -90}, {0, 0, 0}, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    DoorManual& d = plainDoor(std::string("D") + k.name);
    d.isOpen = k.startOpen;
    eng::GameObject* leaf2 = k.secondLeaf ? &world.createObject("Leaf2") : nullptr;
    EnemyDoorInteraction& v = volumeFor(d);
    v.isFridge = k.fridge;
    v.isSlider = k.slider;
    v.isBathroom = k.bathroom;
    v.doorPivot2 = leaf2;
    eng::Component& gloom = body("G", "Enemy");
    v.onTriggerEnter(gloom);
    world.runFor(1.05);
    eng::Transform& a = d.doorPivot->transform();
    const eng::Vec3 got = k.slider ? a.localPosition() : a.localRotation().eulerAngles();
    // A slider is judged by position and a hinge by rotation. The wanted angles go through a
    // quaternion as well, so that a wanted -90 and a reading of 270 come out as the same triple.
    const eng::Vec3 want = k.slider ? k.first : eng::Quat::euler(k.first).eulerAngles();
    EXPECT_LT((got - want).length(), 0.05f) << got.x << " " << got.y << " " << got.z;
    if (leaf2) {
      const eng::Vec3 got2 = k.slider ? leaf2->transform().localPosition() : leaf2->transform().localRotation().eulerAngles();
      const eng::Vec3 want2 = k.slider ? k.second : eng::Quat::euler(k.second).eulerAngles();
      EXPECT_LT((got2 - want2).length(), 0.05f);
    }
    EXPECT_EQ(d.isOpen, k.flagAfter);
    v.onTriggerLeave(gloom);
    world.runFor(1.05);
    const eng::Vec3 back = k.slider ? a.localPosition() : a.localRotation().eulerAngles();
    EXPECT_LT(back.length(), 0.05f) << "back to the closed pose";
    // The other doors clear the flag when the character leaves; the fridge leaves it as it was
    // found.
    EXPECT_EQ(d.isOpen, k.fridge ? k.startOpen : false);
  }
}

TEST_F(Doors, GloomlingWalkingIntoTheDoorsOwnVolumeOpensItSilentlyAndThePlayerIsOfferedClose) {
  c->onTriggerEnter(body("Gloom", "Enemy"));
  EXPECT_TRUE(c->isOpen);
  EXPECT_FALSE(on("DoorCloseBtn")) << "no buttons for Gloomling";
  // Gloomling has already opened the door, so the player arrives at an open one and gets the close
  // button.
  c->onTriggerEnter(body("Cam", "PlayerCam"));
  EXPECT_TRUE(on("DoorCloseBtn"));
}

// ---- key doors ----

class KeyDoors : public Doors {
 protected:
  // Builds a level with one lock for doorA and the given number of places for key 5. The root's
  // name matters: the report for a bad lock names its file after it, Level04 giving
  // content/levels/level04.json. The key list is filled before the batch closes, so the lock can
  // choose among all the places when it comes alive.
  OpenDoorByKey* lockWith(int places, const char* root = "Level04") {
    eng::World::Batch batch(world);
    auto& level = world.createObject(root);
    auto& v = world.createObject("Lock", &level.transform());
    auto* lock = &v.addComponent<OpenDoorByKey>();
    lock->doorObject = &doorA->gameObject();
    lock->KeyID = 5;
    for (int i = 0; i < places; ++i) {
      auto& k = world.createObject("Key" + std::to_string(i), &level.transform());
      // Places start switched off; the lock turns on the one it picks.
      k.setActive(false);
      k.addComponent<Collectable>().ObjectID = 5;
      k.addComponent<DoorKey>();
      lock->keys.push_back(&k);
      keys.push_back(&k);
    }
    return lock;
  }
  std::vector<eng::GameObject*> keys;
};

TEST_F(KeyDoors, TheKeyLiesAtExactlyOneOfItsPlacesAndEachPlaceComesUp) {
  std::vector<int> chosen(3, 0);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Seeded before the lock is made, because the choice has been made by the time lockWith
    // returns.
    eng::random().setSeed(seed);
    // lockWith appends, so the previous round's places have to go or they would be counted again.
    keys.clear();
    OpenDoorByKey* lock = lockWith(3);
    int active = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i]->activeSelf()) {
        ++active;
        ++chosen[i];
        EXPECT_EQ(lock->chosenPlace(), keys[i]);
      }
    EXPECT_EQ(active, 1) << "seed " << seed;
  }
  // Three places in thirty runs average ten each, so more than three is a loose bound, and the
  // fixed seeds keep the outcome repeatable.
  for (int c : chosen) EXPECT_GT(c, 3) << "every place is used over thirty runs";
}

TEST_F(KeyDoors, UnlockIsRefusedWithoutTheKeyAndOpensWithIt) {
  OpenDoorByKey* lock = lockWith(2);
  EXPECT_TRUE(doorA->isClosedDoor) << "a key door's own buttons are gone";
  eng::Component& cam = body("Cam", "PlayerCam");
  lock->onTriggerEnter(cam);
  EXPECT_TRUE(on("KeyUnlockBtn"));
  hud->UnlockDoorThroughKey();
  EXPECT_FALSE(doorA->isOpen);
  EXPECT_TRUE(on("KeyUnlockBtn"));

  // The key, picked up where it lies, goes into the manager's key set.
  lock->chosenPlace()->getComponent<DoorKey>()->onInteraction();
  EXPECT_TRUE(manager->hasKey(5));
  EXPECT_FALSE(lock->chosenPlace()->activeSelf());
  hud->UnlockDoorThroughKey();
  EXPECT_TRUE(doorA->isOpen);
  EXPECT_FALSE(on("KeyUnlockBtn"));
  EXPECT_TRUE(on("DoorCloseBtn"));
  EXPECT_TRUE(lock->isCallPending("PlaySoundDoorOpen"));
  lock->onTriggerLeave(cam);
  EXPECT_FALSE(on("KeyUnlockBtn"));
}

TEST_F(KeyDoors, AKeyDoorWithoutKeyPlacesIsReportedAndStaysShutForEverybody) {
  OpenDoorByKey* lock = lockWith(0);
  EXPECT_TRUE(log.containsSubstring("OpenDoorByKey (content/levels/level04.json, object Level04/Lock): no key place"));
  // The player holds key 5, so the refusal comes from the missing places and not from a missing
  // key.
  manager->AddKeyToInventory(5);
  lock->onTriggerEnter(body("Cam", "PlayerCam"));
  EXPECT_FALSE(on("KeyUnlockBtn")) << "never offered";
  EXPECT_FALSE(lock->OpenDoor());
  EXPECT_FALSE(doorA->isOpen);
}

TEST_F(KeyDoors, ADoorLearntFromTheVolumeIsShutAndLocked) {
  OpenDoorByKey* lock = lockWith(1);
  doorB->isOpen = true;
  auto& vol = doorB->gameObject().addComponent<eng::BoxCollider>();
  // The lock was wired to doorA; meeting doorB's collider makes it take over that door, close it
  // and lock it.
  lock->onTriggerEnter(vol);
  EXPECT_EQ(lock->doorObject.get(), &doorB->gameObject());
  EXPECT_FALSE(doorB->isOpen);
  EXPECT_TRUE(doorB->isClosedDoor);
}

TEST_F(Doors, ADoorWithoutItsPivotIsReportedAndOpensForNobody) {
  // On the heap so that the batch can be ended in mid-test while d stays in scope; the missing
  // pivot has been reported once it is gone.
  eng::World::Batch* batch = new eng::World::Batch(world);
  auto& level = world.createObject("Level07");
  auto& g = world.createObject("BrokenDoor", &level.transform());
  auto& d = g.addComponent<DoorManual>();
  // Set open on purpose, to see that a door without a pivot resets it.
  d.isOpen = true;
  delete batch;
  EXPECT_TRUE(log.containsSubstring("DoorManual (content/levels/level07.json, object Level07/BrokenDoor): \"doorPivot\" is missing"));
  EXPECT_FALSE(d.usable());
  EXPECT_FALSE(d.isOpen) << "left closed";
  d.onTriggerEnter(body("Cam", "PlayerCam"));
  EXPECT_FALSE(on("DoorOpenBtn"));
  d.InterActDoor();
  d.onTriggerEnter(body("Gloom", "Enemy"));
  // volumeFor copies the door's empty pivot, so this volume has nothing to turn either.
  EnemyDoorInteraction& v = volumeFor(d);
  v.onTriggerEnter(body("Gloom2", "Enemy"));
  world.step();
  EXPECT_FALSE(d.isOpen);
}

// The door effects reach the game's sound manager: the clip its effect source was last given.
TEST_F(KeyDoors, DoorSoundsGoThroughTheSoundManager) {
  auto& g = world.createObject("SoundManager");
  auto& sounds = g.addComponent<SoundManager>();
  auto& src = g.addComponent<eng::SoundSource>();
  sounds.efxSource = &src;
  sounds.OPEN_DOOR = "open";
  sounds.CLOSE_DOOR = "close";
  sounds.DOORLOCK = "locked";
  sounds.UNLOCKINGWITHKEY = "unlock";
  sounds.DOOR_OPEN = "creak";
  OpenDoorByKey* lock = lockWith(1);
  DoorManual& plain = *c;
  const auto last = [&] { return src.clip; };
  plain.OpenDoor(false);
  EXPECT_EQ(last(), "open");
  plain.CloseDoor();
  EXPECT_EQ(last(), "close");
  lock->OpenDoor();
  EXPECT_EQ(last(), "locked");
  manager->AddKeyToInventory(5);
  lock->OpenDoor();  // unlocking, then the door's own opening sound
  EXPECT_EQ(last(), "open");
  // The creak comes later than the door's own opening sound, so it replaces the clip only after
  // the delay.
  world.runFor(OpenDoorByKey::kOpenSoundDelay + 0.05);
  EXPECT_EQ(last(), "creak");
  // Gloomling's swing is silent.
  src.clip.clear();
  volumeFor(plain).onTriggerEnter(body("Gloom", "Enemy"));
  EXPECT_EQ(last(), "");
}

// ---- the lever and its secret door ----

TEST_F(Doors, TheLeverTipsAndASecondLaterTheSecretDoorSwingsOpen) {
  c->isClosedDoor = true;  // a secret door offers no buttons
  auto& lever = world.createObject("Lever");
  auto& liver = lever.addComponent<DoorLiver>();
  liver.panel = &world.createObject("Handle", &lever.transform());
  liver.interactionBtn = &world.createObject("LeverBtn");
  liver.interactionBtn->setActive(false);
  // The lever gets the pivot and not the DoorManual, yet the flag on c must end up true.
  liver.secretDoor = c->doorPivot.get();
  eng::Component& cam = body("Cam", "PlayerCam");
  liver.onTriggerEnter(cam);
  EXPECT_TRUE(liver.interactionBtn->activeSelf());
  liver.onCollection();
  EXPECT_FALSE(liver.interactionBtn->activeSelf());
  // The lever tips for 1 s and the door starts after it: still shut at 0.9 s, lever at -38 by 1.05
  // s, door at 90 by 2.05 s.
  world.runFor(0.9);
  EXPECT_TRUE(near(yawOf(*c), 0)) << "the door waits for the lever";
  world.runFor(0.15);
  EXPECT_TRUE(near(liver.panel->transform().localEulerAngles().x, -38)) << liver.panel->transform().localEulerAngles().x;
  world.runFor(1.0);
  EXPECT_TRUE(near(yawOf(*c), 90));
  EXPECT_TRUE(c->isOpen) << "open for the player's walk";
}

TEST_F(Doors, ADoorBugTakesItsDoorsAway) {
  auto& bug = world.createObject("Bug");
  bug.addComponent<DoorBug>().Doors = {&c->gameObject(), &d2->gameObject()};
  // Switching the bug's object off is what takes the listed doors away.
  bug.setActive(false);
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_FALSE(d2->gameObject().activeSelf());
}

// ---- double doors and random locks ----

TEST_F(Doors, ADoubleDoorOpensOnOnePassClosesOnTheNextAndOpensAgain) {
  auto& g = world.createObject("Gate");
  auto& left = world.createObject("Left", &g.transform());
  auto& right = world.createObject("Right", &g.transform());
  auto& gate = g.addComponent<OpenDoor>();
  gate.leftDoor = &left;
  gate.RightDoor = &right;
  eng::Component& gloom = body("Gloom", "Enemy");
  // Each entry flips the gate, with no leaving in between. The left leaf opens to -90, which reads
  // as 270, and the right one to 90. The log counts run on across passes: open, close, open gives
  // 1, 1, 2 openings and 0, 1, 1 closings.
  const float wantLeft[] = {270, 0, 270}, wantRight[] = {90, 0, 90};
  const size_t opened[] = {1, 1, 2}, closed[] = {0, 1, 1};  // log lines so far
  for (int pass = 0; pass < 3; ++pass) {
    gate.onTriggerEnter(gloom);
    world.runFor(1.05);
    EXPECT_TRUE(near(left.transform().eulerAngles().y, wantLeft[pass])) << pass;
    EXPECT_TRUE(near(right.transform().eulerAngles().y, wantRight[pass])) << pass;
    EXPECT_EQ(log.count("OPening the door"), opened[pass]);
    EXPECT_EQ(log.count("Closing the door"), closed[pass]);
    EXPECT_EQ(gate.opened(), pass != 1);
  }
}

TEST_F(Doors, RandomLocks) {
  auto locks = [&](int n) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (int i = 0; i < n; ++i) {
      auto& g = world.createObject("Lock" + std::to_string(i));
      g.setActive(false);
      out.push_back(&g);
    }
    return out;
  };
  auto activeCount = [](const std::vector<eng::Ref<eng::GameObject>>& v) {
    int n = 0;
    for (auto& g : v) n += g->activeSelf();
    return n;
  };
  struct Case {
    // With lo below hi the upper end is not drawn: 1 to 4 over four locks gives 1 to 3, and 3 to 4
    // gives 3. Equal ends give that number, so 2 and 2 switch on two.
    int listed, lo, hi, wantMin, wantMax;
  } cases[] = {{4, 2, 2, 2, 2}, {4, 1, 4, 1, 3}, {3, 3, 4, 3, 3}, {0, 0, 1, 0, 0}};
  for (const auto& c : cases)
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      eng::random().setSeed(seed);
      auto list = locks(c.listed);
      auto& g = world.createObject("DoorLocks");
      // Off until the list and the limits are set, because the draw happens on activation.
      g.setActive(false);
      auto& dl = g.addComponent<DoorLocks>();
      dl.doorLocks = list;
      dl.minlockedDoor = c.lo;
      dl.maxlockedDoor = c.hi;
      g.setActive(true);
      const int n = activeCount(list);
      EXPECT_GE(n, c.wantMin) << c.listed << " " << c.lo << " " << c.hi;
      EXPECT_LE(n, c.wantMax) << c.listed << " " << c.lo << " " << c.hi;
    }

  // LockSystem: each lock on with a chance of 34 in 100; none listed, nothing happens.
  eng::random().setSeed(3);
  auto many = locks(300);
  auto& ls = world.createObject("LockSystem");
  ls.setActive(false);
  ls.addComponent<LockSystem>().Locks = many;
  ls.setActive(true);
  // Of 300 locks, 34 in 100 is 102 on average; the bounds lie a little over 30 to either side, and
  // the seed is fixed.
  EXPECT_GT(activeCount(many), 70);
  EXPECT_LT(activeCount(many), 135);
  auto& none = world.createObject("NoLocks");
  none.addComponent<LockSystem>();
  EXPECT_FALSE(log.containsSubstring("LockSystem"));
}

}  // namespace
