// The food boxes hidden in two of four rooms and found through the hints, and the summoning charm
// freed by the doll's weapons, on small stages.

#include <set>

#include "engine/core/random.h"
#include "engine/data/automation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "interaction/tool_collection.h"
#include "kit_fixture.h"
#include "levels/minigame_check_food_boxes.h"
#include "levels/minigame_drop_summon_charm.h"
#include "levels/minigame_objects_enable.h"
#include "levels/minigame_place_food_box.h"
#include "levels/minigame_randomize_boxes.h"
#include "levels/minigame_throw_food_box.h"

namespace {

using kit_test::KitTest;

// Four inactive boxes stand in a fixed order: kitchen, TV room, dining room, closet. A box's place
// in that list is its slot number, and the tests use the same number for CheckFoodBoxes::index,
// for hints->hintIndex and for the room in an event name, so the order must not change.
class FoodBoxTest : public KitTest {
 public:
  std::vector<eng::GameObject*> boxes;
  std::vector<std::string> events;
  int listener = -1;

  void SetUp() override {
    KitTest::SetUp();
    // The expected event names ("Level7:...") and log texts ("level 7, ...") are built on this
    // number.
    Constant::CurrLevel = 7;
    hints->gameObject().setTag("Hint");
    const char* names[] = {"KitchenBox", "TVRoomBox", "DiningRoomBox", "ClosetBox"};
    for (const char* n : names) {
      auto& box = object(n, false);
      // The look must stay the box's first child, since the seed test reaches it through child(0).
      auto& look = object(std::string(n) + "Look", false, &box);
      auto& volume = box.addComponent<eng::BoxCollider>();
      volume.isTrigger = true;
      auto& tc = box.addComponent<ToolCollection>();
      tc.mObject = &look;
      tc.objCol = &volume;
      boxes.push_back(&box);
    }
    // The event arrives as a string_view, so its text is copied into events to be compared later.
    listener = eng::automation::addDesignEventListener([this](std::string_view e) { events.emplace_back(e); });
  }
  // The listener captures this fixture and has to go before the fixture does.
  void TearDown() override { eng::automation::removeDesignEventListener(listener); }

  // Registers only the first n boxes, so that n below two gives the case with too few rooms.
  RandomizeBoxes& randomizer(size_t n = 4) {
    auto& r = object("Boxes").addComponent<RandomizeBoxes>();
    for (size_t i = 0; i < n; ++i) r.Boxes.push_back(boxes[i]);
    return r;
  }
  // Slots come out in ascending order, so a pair compares equal whichever box was chosen first:
  // kitchen and closet give {0, 3} either way.
  std::vector<int> placed() const {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i)
      if (boxes[i]->activeSelf()) out.push_back(i);
    return out;
  }
};

TEST_F(FoodBoxTest, EachSeedHidesTwoBoxesInTwoRoomsAndHintsAtTheSecond) {
  const char* rooms[] = {":Kitchen", ":TVRoom", ":DiningRoom", ":Closet"};
  std::set<std::vector<int>> pairsSeen;
  for (uint64_t seed : {1ull, 2ull, 3ull, 7ull, 42ull, 1234ull, 99991ull, 0xDEADBEEFull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // All seeds share the same boxes. Without hiding the looks too, one left on by an earlier seed
    // would satisfy the check below.
    for (auto* b : boxes) {
      b->setActive(false);
      b->transform().child(0)->gameObject().setActive(false);
    }
    events.clear();
    // Seeded before the randomizer exists, so that its draws come from this seed.
    eng::random().setSeed(seed);
    auto& r = randomizer();
    frames(2);
    EXPECT_TRUE(placed().empty()) << "placed before its second";
    seconds(1.1);
    const std::vector<int> got = placed();
    ASSERT_EQ(got.size(), 2u);
    for (int slot : got) EXPECT_TRUE(boxes[slot]->transform().child(0)->gameObject().activeSelf());
    EXPECT_EQ(hints->hintIndex, r.num);
    EXPECT_TRUE(r.num == got[0] || r.num == got[1]);
    // With slots {1, 2} the set holds Level7:TVRoom:FoodBoxPlaced and
    // Level7:DiningRoom:FoodBoxPlaced. A set is used because the order of the two events does not
    // matter.
    std::set<std::string> expected;
    for (int slot : got) expected.insert("Level7" + std::string(rooms[slot]) + ":FoodBoxPlaced");
    EXPECT_EQ(std::set<std::string>(events.begin(), events.end()), expected);
    // The set above swallows duplicates; the plain count catches a box announced twice.
    EXPECT_EQ(events.size(), 2u);
    // A second call (a replayed schedule) places nothing more.
    r.PlaceBoxes();
    EXPECT_EQ(placed(), got);
    pairsSeen.insert(got);
    world.destroy(r.gameObject());
    frames(1);
  }
  // The rooms come from the generator, not from a fixed choice.
  EXPECT_GT(pairsSeen.size(), 2u);
}

TEST_F(FoodBoxTest, TooFewRoomsIsLoggedWithTheLevelAndObjectAndPlacesNothing) {
  // One room is the edge case: a single box could be placed, yet without a second one nothing may
  // be.
  for (size_t n : {0u, 1u}) {
    SCOPED_TRACE(n);
    log.clear();
    auto& r = randomizer(n);
    seconds(1.1);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(log.containsSubstring("level 7, RandomizeBoxes on 'Boxes': needs two rooms")) << ::testing::PrintToString(log.texts());
    world.destroy(r.gameObject());
    frames(1);
  }
}

TEST_F(FoodBoxTest, HintsGoOnlyToTheBoxStillInPlaceAndTheLastShowsTheEnd) {
  // Boxes in the TV room and the closet; the player takes the TV room's first.
  boxes[1]->setActive(true);
  boxes[3]->setActive(true);
  auto& end = object("FinalPosition", false);
  // Each check is made inactive, because switching it on starts its delay and by then index,
  // OtherBoxes and Pos must be set.
  auto makeCheck = [&](int slot) -> CheckFoodBoxes& {
    auto& o = object("Check" + std::to_string(slot), false);
    auto& c = o.addComponent<CheckFoodBoxes>();
    c.index = slot;
    for (auto* b : boxes) c.OtherBoxes.push_back(b);
    c.Pos = &end;
    return c;
  };
  auto& first = makeCheck(1);
  auto& second = makeCheck(3);
  // No slot has the number -1, so a value still at -1 proves that no hint was given.
  hints->hintIndex = -1;
  // A taken box stays active and only loses its collider. So of the four, slots 0 and 2 are
  // inactive, slot 1 is active but taken, and slot 3 alone is left for the hint.
  boxes[1]->getComponent<eng::BoxCollider>()->setEnabled(false);  // taken
  first.gameObject().setActive(true);
  seconds(1.0);
  EXPECT_EQ(hints->hintIndex, -1) << "checked before its delay";
  seconds(0.6);
  EXPECT_EQ(hints->hintIndex, 3);
  EXPECT_FALSE(first.islast);
  EXPECT_FALSE(end.activeSelf());
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_NE(std::find(events.begin(), events.end(), "Level7:TVRoom:FoodBoxCollected"), events.end());

  // The closet's box taken too, while the TV room's still lingers in its pick-up effect: the hunt ends.
  hints->hintIndex = -1;
  boxes[3]->getComponent<eng::BoxCollider>()->setEnabled(false);
  // Boxes 1 and 3 are both still active here, but neither collider is enabled, so the check finds
  // no box to hint at and shows the end instead.
  second.gameObject().setActive(true);
  seconds(1.6);
  EXPECT_TRUE(second.islast);
  EXPECT_EQ(hints->hintIndex, -1);
  EXPECT_TRUE(end.activeSelf());
  EXPECT_TRUE(log.contains("IS LAST TRUE"));
}

TEST_F(FoodBoxTest, ABoxIsThrownFromTheViewStraightAhead) {
  view->setTag("PlayerCam");
  view->transform().setPosition({1, 1.6f, 2});
  // Turned away from the default heading, so that a throw along a fixed world axis would fail.
  view->transform().setEulerAngles({0, 90, 0});
  auto& proto = world.createPrototype("ThrownFoodBox");
  // With gravity on, the frames before the measurement would add a downward part to the velocity
  // and break the straightness check.
  proto.addComponent<eng::Rigidbody>().gravity = false;
  proto.addComponent<eng::BoxCollider>();
  // The view holds the box to throw, so this has to be in place before the trigger is switched on.
  view->addComponent<PlaceFoodBox>().FoodBox = &proto;
  auto& trigger = object("Throw", false);
  trigger.addComponent<ThrowFoodBox>();
  trigger.setActive(true);
  frames(2);
  std::vector<eng::GameObject*> thrown;
  for (auto* rb : world.findObjectsOfType<eng::Rigidbody>())
    if (rb->gameObject().name() == "ThrownFoodBox") thrown.push_back(&rb->gameObject());
  ASSERT_EQ(thrown.size(), 1u);
  const eng::Vec3 v = thrown[0]->getComponent<eng::Rigidbody>()->velocity();
  const eng::Vec3 ahead = view->transform().forward();
  EXPECT_GT(eng::Vec3::dot(v, ahead), 5.0f);
  // Taking away the part of v along the view leaves the sideways part: for v = (6, 0, 0) and ahead
  // = (1, 0, 0) the dot product is 6 and nothing remains.
  EXPECT_NEAR((v - ahead * eng::Vec3::dot(v, ahead)).length(), 0.0f, 0.01f);
}

// The charm starts hidden under an active holder, while its look is active in itself and so
// appears together with the charm.
class CharmTest : public KitTest {
 public:
  eng::GameObject* trap = nullptr;
  eng::GameObject* charm = nullptr;  // the collectable, first child of "SumCharm"
  eng::GameObject* body = nullptr;   // its floating look
  eng::GameObject* weapon = nullptr;
  DropSummonCharm* drop = nullptr;

  void SetUp() override {
    KitTest::SetUp();
    auto& holder = object("SumCharmHolder");
    holder.setTag("SumCharm");
    charm = &object("Charm", false, &holder);
    body = &object("Look", true, charm);
    body->addComponent<eng::Rigidbody>();
    body->addComponent<eng::BoxCollider>();
    trap = &object("Trap");
    drop = &trap->addComponent<DropSummonCharm>();
    weapon = &object("Knife");
    weapon->setTag("Weapon");
    weapon->addComponent<eng::CapsuleCollider>();
  }
};

TEST_F(CharmTest, OnlyAWeaponReachingTheTrapFreesTheCharm) {
  struct Case {
    const char* tag;
    bool frees;
  } cases[] = {{"Weapon", true}, {"Enemy", false}, {"Dog", false}, {"Player", false}, {"PlayerCam", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    auto& visitor = object(std::string("Visitor") + c.tag);
    visitor.setTag(c.tag);
    auto& col = visitor.addComponent<eng::BoxCollider>();
    drop->onTriggerEnter(col);
    EXPECT_EQ(charm->activeSelf(), c.frees);
    EXPECT_EQ(trap->activeSelf(), !c.frees);
    if (c.frees) break;
  }
}

TEST_F(CharmTest, TwoSecondsAfterTheHitTheWeaponsGoAndTheCharmFloatsToBeTaken) {
  drop->onTriggerEnter(*weapon->getComponent<eng::CapsuleCollider>());
  ASSERT_TRUE(charm->activeSelf());
  ASSERT_FALSE(trap->activeSelf());
  // 1.8 s and then 0.4 s more, 2.2 s in all, enclose the two-second delay from both sides.
  seconds(1.8);
  EXPECT_TRUE(weapon->activeSelf());
  EXPECT_TRUE(body->getComponent<eng::Rigidbody>()->gravity);
  // The scheduled release still runs, although the trap switched itself off.
  seconds(0.4);
  EXPECT_FALSE(weapon->activeSelf());
  // Without gravity the look hangs where it is, and as a trigger it no longer blocks whoever walks
  // into it.
  EXPECT_FALSE(body->getComponent<eng::Rigidbody>()->gravity);
  EXPECT_TRUE(body->getComponent<eng::BoxCollider>()->isTrigger);
}

TEST_F(CharmTest, GloomlingArrivingSwitchesOnTheItemAndTheCharmMarkOnce) {
  auto& stand = object("Stand");
  stand.setTag("Charm");
  // ObjectsEnable is handed only the item; this mark hangs under the object tagged "Charm".
  auto& mark = object("Halo", false, &stand);
  auto& item = object("Item", false);
  auto& spot = object("FleeSpot");
  auto& enable = spot.addComponent<ObjectsEnable>();
  enable.Item = &item;
  auto& gloomling = object("Gloomling");
  gloomling.setTag("Enemy");
  auto& body2 = gloomling.addComponent<eng::CapsuleCollider>();
  // The knife comes first to show that a visitor other than the enemy leaves both the item and the
  // spot as they were.
  enable.onTriggerEnter(*weapon->getComponent<eng::CapsuleCollider>());
  EXPECT_FALSE(item.activeSelf());
  EXPECT_TRUE(spot.activeSelf());
  enable.onTriggerEnter(body2);
  EXPECT_TRUE(item.activeSelf());
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_FALSE(spot.activeSelf());
}

}  // namespace
