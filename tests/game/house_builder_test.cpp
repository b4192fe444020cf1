// The house expanded from its description: rooms, walls cut by openings, doors of their own, the
// layers sight rays test, and the doors handed to the bounded area; bad descriptions build nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/data/project_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/house_builder.h"
#include "game/level_bounded_area.h"
#include "game_fixture.h"
#include "interaction/door_manual.h"

namespace {

// Gives tests two ways to a builder: builder() for the house that ships with the game, and
// emptyBuilder() for one that is fed a description as text. The objects live in world_, so the
// references handed out are good for the length of the test.
class House : public gt::GameTest {
 protected:
  HouseBuilder& builder() {
    auto& g = world_.createObject("House");
    // Added before the builder, because the builder expands the house as soon as it is added and
    // hands doors to this component.
    area_ = &g.addComponent<LevelBoundedArea>();
    return g.addComponent<HouseBuilder>();  // created at once: builds the shipped house
  }
  HouseBuilder& emptyBuilder() {
    // The batch holds back the component's creation until the end of the scope, which leaves time
    // to clear the description. Without it, addComponent would build the shipped house at once, as
    // in builder().
    eng::World::Batch batch(world_);
    auto& g = world_.createObject("Empty");
    auto& b = g.addComponent<HouseBuilder>();
    b.description.clear();  // nothing to read when it is created: the test feeds the text
    return b;
  }
  // Lists the object's own layer first, then the layers of its direct children that carry a box
  // collider. An object has a single layer, so a piece that must block rays on two layers shows up
  // here as {"house", "House"}: itself and a child.
  std::vector<std::string> layersOf(eng::GameObject& g) {
    std::vector<std::string> out{eng::projectSettings().layerName(g.layer())};
    for (auto* ch : g.transform().children())
      if (ch->gameObject().getComponent<eng::BoxCollider>()) out.push_back(eng::projectSettings().layerName(ch->gameObject().layer()));
    return out;
  }
  eng::World world_;
  // Null until builder() has run; tests that use emptyBuilder() have no bounded area.
  LevelBoundedArea* area_ = nullptr;
};

}  // namespace

TEST_F(House, TheShippedHouseHoldsEveryPlaceTheStoriesNeed) {
  HouseBuilder& b = builder();
  ASSERT_TRUE(b.built()) << eng::LogCapture().texts().size();
  for (const char* room : {"FrontYard", "Passage", "Hall", "LivingRoom", "Kitchen", "Pantry", "DiningRoom", "BathroomA",
                           "BathroomB", "KeyRoom", "Bedroom", "Playroom", "Storeroom", "Closet", "HiddenRoom", "Pool",
                           "Garden"}) {
    eng::Vec3 c;
    // The centre itself is not looked at; what counts is that the room is known by this name.
    EXPECT_TRUE(b.roomCentre(room, c)) << room;
    EXPECT_NE(world_.find(std::string("House/Rooms/") + room), nullptr) << room;
  }
  for (const char* piece : {"ToolBox", "Cage", "Well", "Wardrobe", "Stove", "HighCabinet", "DiningTable"})
    EXPECT_NE(world_.find(std::string("House/Furniture/") + piece), nullptr) << piece;
  // The shipped description must build without a single log line. The message is evaluated just
  // when the check fails, so there is a first text to index.
  EXPECT_TRUE(log_.lines().empty()) << log_.texts()[0];
}

TEST_F(House, DoorsAreTaggedObjectsWithAManualDoorAndASolidPanel) {
  builder();
  const auto doors = world_.findAllWithTag("Door");
  EXPECT_EQ(doors.size(), 16u);
  // The check compares two truths with "not equal": a door either has a DoorManual or is the gate,
  // never both and never neither.
  for (auto* d : doors) {
    // The password gate has two leaves and opens from code; every other door is the player's.
    EXPECT_NE(d->getComponent<DoorManual>() != nullptr, d->name() == "H-DObject082") << d->name();
    eng::GameObject& panel = d->transform().findDeep("Panel")->gameObject();
    EXPECT_NE(panel.getComponent<eng::BoxCollider>(), nullptr);
    // A panel carries the same two layers as the walls, so a shut door blocks both kinds of sight
    // ray.
    EXPECT_EQ(layersOf(panel), (std::vector<std::string>{"house", "House"})) << d->name();
  }
  // The key room door sits in the hall's east wall, hinged at its south end (z = 1.9); closed, its
  // panel spans the gap, open it stands clear of the doorway.
  eng::GameObject* keyRoom = world_.find("House/Doors/KeyRoomDoor");
  ASSERT_NE(keyRoom, nullptr);
  // The hinge at z = 1.9 is 0.6 m south of the middle of the opening, z = 2.5, which is the point
  // probed below.
  EXPECT_NEAR((keyRoom->transform().position() - eng::Vec3(4, 0, 1.9f)).length(), 0, 1e-4f);
  auto* manual = keyRoom->getComponent<DoorManual>();
  EXPECT_TRUE(manual->isOpen) << "open in the description";
  eng::BoxCollider* panel = keyRoom->transform().findDeep("Panel")->gameObject().getComponent<eng::BoxCollider>();
  EXPECT_FALSE(panel->containsPoint({4, 1, 2.5f}));
  // Takes effect at once: no frame runs between this call and the probe after it.
  manual->ShutNow();
  EXPECT_TRUE(panel->containsPoint({4, 1, 2.5f}));

  // The hall door hangs on its west jamb and swings north into the hall (its mount turned over).
  eng::GameObject* hall = world_.find("House/Doors/HallDoor");
  ASSERT_NE(hall, nullptr);
  eng::BoxCollider* hallPanel = hall->transform().findDeep("Panel")->gameObject().getComponent<eng::BoxCollider>();
  // The probe is 0.8 m inside the hall and 0.8 m west of the middle of the doorway, where the
  // panel stands once it has swung on its west jamb.
  EXPECT_TRUE(hallPanel->containsPoint({-0.8f, 1, 0.8f})) << "open: standing in the hall";
  hall->getComponent<DoorManual>()->ShutNow();
  EXPECT_TRUE(hallPanel->containsPoint({0, 1, 0})) << "shut: across the doorway";
  EXPECT_TRUE(hallPanel->containsPoint({0, 2.0f, 0})) << "the full height of the opening";
}

TEST_F(House, WallsLeaveTheirOpeningsFreeAndBlockBothSightLayers) {
  builder();
  eng::GameObject* walls = world_.find("House/Walls");
  ASSERT_NE(walls, nullptr);
  // Every solid piece of wall blocks Gloomling's sight ("house") and the player's view ("House").
  for (auto* w : walls->transform().children()) EXPECT_EQ(layersOf(w->gameObject()), (std::vector<std::string>{"house", "House"}));
  // True if the box of a wall piece contains the point. It asks the pieces under Walls alone;
  // doors live under Doors, so an opening counts as free whether its door is shut or not.
  auto solidAt = [&](eng::Vec3 p) {
    for (auto* w : walls->transform().children())
      if (auto* c = w->gameObject().getComponent<eng::BoxCollider>(); c && c->containsPoint(p)) return true;
    return false;
  };
  // The wall between hall and key room runs north from (4, 0); the key room door is centred 2.5 m in.
  EXPECT_FALSE(solidAt({4, 1, 2.5f})) << "doorway";
  // The same place as the doorway probe but at 2.6 m, which shows that the opening ends below the
  // top of the wall.
  EXPECT_TRUE(solidAt({4, 2.6f, 2.5f})) << "lintel above the doorway";
  EXPECT_TRUE(solidAt({4, 1, 4.2f})) << "wall beside the doorway";
  EXPECT_TRUE(solidAt({4, 1, 0.5f}));
  // Half a metre to the hall's side of the wall at a height and z where the wall is solid, which
  // would fail if length and thickness were swapped.
  EXPECT_FALSE(solidAt({3.5f, 1, 4.2f})) << "a wall along z is thin in x";
  // The arch between living and dining room has no door and no wall.
  EXPECT_FALSE(solidAt({-8, 1, 0}));
  // The main door is the password gate: shut, its two leaves close the gap.
  eng::GameObject* gate = world_.find("House/Doors/H-DObject082");
  ASSERT_NE(gate, nullptr);
  bool shut = false;
  // Triggers are passed over, since a trigger box may cover the gap without stopping anyone. One
  // solid leaf over the point is enough.
  for (auto* c : gate->getComponentsInChildren<eng::BoxCollider>()) shut = shut || (!c->isTrigger && c->containsPoint({0.3f, 1, -8}));
  EXPECT_TRUE(shut);
}

TEST_F(House, BoundedAreaReceivesTheDoorsOfTheFirstFourLevels) {
  builder();
  ASSERT_NE(area_, nullptr);
  // Turns references into names so that a mismatch is readable; an empty reference becomes
  // "<null>" instead of being followed.
  auto names = [](const std::vector<eng::Ref<eng::GameObject>>& v) {
    std::vector<std::string> out;
    for (auto& r : v) out.push_back(r ? r->name() : "<null>");
    return out;
  };
  // The lists are compared in order, so the sequence in the description matters as well as the
  // names.
  EXPECT_EQ(names(area_->doorObjects), (std::vector<std::string>{"LivingRoomDoor", "KitchenDoor", "HallDoor", "FrontGate"}));
  EXPECT_EQ(area_->doorObjects2.size(), 9u);  // the storeroom is locked until the Master Key opens it
  EXPECT_EQ(area_->doorObjects3.size(), 8u);
  EXPECT_EQ(area_->doorObjects4.size(), 9u);
  // Each entry must be set and have a DoorManual, which rules out the password gate in these three
  // lists.
  for (auto* list : {&area_->doorObjects2, &area_->doorObjects3, &area_->doorObjects4})
    for (auto& d : *list) EXPECT_TRUE(d && d->getComponent<DoorManual>());
}

TEST_F(House, ABadDescriptionIsReportedWhereItIsWrongAndBuildsNothing) {
  // Each row pairs a description with the error it must cause. An opening at 3.8 that is 1 wide
  // spans 3.3 to 4.3 and leaves a 4 m wall; openings at 1 and 1.5 span 0.5 to 1.5 and 1 to 2 and
  // so overlap. Positions along a wall are thus the middle of the opening.
  struct Case {
    const char* text;
    // The start of the expected message: the source name, then the path to the faulty value. An
    // empty path, as in the row without a ground, stands for the whole document.
    const char* error;
  } cases[] = {
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 3.8, "width": 1}]}]})",
       "t.json: /walls/0/openings/0: reaches past the ends of the wall"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 1, "width": 1}, {"at": 1.5, "width": 1}]}]})",
       "t.json: /walls/0/openings: two openings overlap"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "boundedArea": {"2": ["Nope"]}})",
       "t.json: /boundedArea/2/0: no door is named \"Nope\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "boundedArea": {"5": []}})",
       "t.json: /boundedArea/5: the bounded area holds the levels 1 to 4 only"},
      {R"({"ground": {"min": [4, 0], "max": [0, 4]}})", "t.json: /ground: \"max\" must lie beyond \"min\""},
      {R"({"walls": []})", "t.json: : needs \"ground\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "furniture": [{"name": "Bed", "room": "Attic", "at": [1, 1],
          "size": [1, 1, 1]}]})",
       "t.json: /furniture/0/room: no room is named \"Attic\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "furniture": [{"name": "Bed", "at": [1, 1],
          "size": [1, 1, 1], "layers": ["Attic"]}]})",
       "t.json: the layer \"Attic\" is not declared in content/project.json"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "rooms": [{"name": "A", "min": [0, 0], "max": [1, 1]},
          {"name": "A", "min": [1, 1], "max": [2, 2]}]})",
       "t.json: /rooms/1: the name \"A\" is already used at /rooms/0"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "wallHeight": "tall"})", "t.json: /wallHeight: expected a number"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 2, "width": 1, "door": {"name": "D", "hinge": "top"}}]}]})",
       "t.json: /walls/0/openings/0/door/hinge: expected \"left\" or \"right\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 2, "width": 1, "door": {"name": "D", "kind": "revolving"}}]}]})",
       "t.json: /walls/0/openings/0/door/kind: expected \"door\", \"double\" or \"secret\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 2, "width": 1, "door": {"name": "D", "swing": "up"}}]}]})",
       "t.json: /walls/0/openings/0/door/swing: expected \"left\" or \"right\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "windows": [{"at": 3.8}]}]})",
       "t.json: /walls/0/windows/0: reaches past the ends of the wall"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "openings": [{"at": 1, "width": 1}], "windows": [{"at": 1.8}]}]})",
       "t.json: /walls/0/windows/0: overlaps an opening of the wall"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "walls": [{"from": [0, 0], "to": [4, 0],
          "windows": [{"at": 2, "sill": 2}]}]})",
       "t.json: /walls/0/windows/0/height: the window reaches above the wall"},
      {R"({"ground": )", "t.json: invalid JSON at byte"},
  };
  for (const auto& c : cases) {
    // A new builder for each row, so nothing from the row before can affect the child count.
    HouseBuilder& b = emptyBuilder();
    // The second argument is the name that the messages open with; no file is read.
    auto errors = b.buildFromText(c.text, "t.json");
    ASSERT_FALSE(errors.empty()) << c.text;
    bool found = false;
    // A find result of 0 means the message starts with the expected text, so a row may give just
    // the beginning. One description can cause several errors, and the expected one may stand
    // anywhere among them.
    for (const auto& e : errors) found = found || e.find(c.error) == 0;
    EXPECT_TRUE(found) << "expected \"" << c.error << "\", got \"" << errors[0] << "\"";
    EXPECT_FALSE(b.built());
    // A refused description must not leave a half-built house behind.
    EXPECT_EQ(b.transform().childCount(), 0u) << c.text;
  }
}

TEST_F(House, NumbersThePhysicsAndTheBakeCannotTakeAreRefusedWithTheirPlace) {
  // A wall of 1e39 m hung the broad phase and a ground of a million kilometres broke the bake.
  const std::string ground = R"("ground": {"min": [0, 0], "max": [4, 4]})";
  struct Case {
    // Most rows join one bad value to the sound ground above, so that nothing else in them can be
    // refused. The rows that test the ground bring their own.
    std::string text;
    // Limits apply to single numbers and to what follows from them. A ground from -400 to 400 has
    // each coordinate within 10000, but its extent of 800 is over 500; a wall from -9000 to 9000
    // passes end by end and fails by its length of 18000. The value 1e400 does not fit a double,
    // so it is already refused as JSON.
    const char* error;
  } cases[] = {
      {"{" + ground + R"(, "wallHeight": 1e39})", "t.json: /wallHeight: expected a number within -10000 .. 10000, found 1e+39"},
      {R"({"ground": {"min": [-1e9, -1e9], "max": [1e9, 1e9]}})", "t.json: /ground/min/0: expected a number within"},
      {R"({"ground": {"min": [-400, -400], "max": [400, 400]}})", "t.json: /ground/max/0: must be greater than 0 and at most 500, found 800"},
      {"{" + ground + R"(, "walls": [{"from": [0, 0], "to": [4, 0], "height": 1e39}]})", "t.json: /walls/0/height: expected a number within"},
      {"{" + ground + R"(, "walls": [{"from": [0, 0], "to": [4, 0], "thickness": 0}]})", "t.json: /walls/0/thickness: must be greater than 0"},
      {"{" + ground + R"(, "walls": [{"from": [-9000, 0], "to": [9000, 0]}]})", "t.json: /walls/0/to: the wall is 18000 long"},
      {"{" + ground + R"(, "walls": [{"from": [0, 0], "to": [4, 0], "openings": [{"at": 2, "width": 600}]}]})",
       "t.json: /walls/0/openings/0/width: must be greater than 0 and at most 500, found 600"},
      {"{" + ground + R"(, "furniture": [{"name": "Bed", "at": [1, 1], "size": [1, -1, 1]}]})", "t.json: /furniture/0/size/1: must be greater than 0"},
      {"{" + ground + R"(, "furniture": [{"name": "Bed", "at": [1, 1e30], "size": [1, 1, 1]}]})", "t.json: /furniture/0/at/1: expected a number within"},
      {"{" + ground + R"(, "furniture": [{"name": "Bed", "at": [1, 1], "size": [1, 1, 1], "yaw": -1e20}]})", "t.json: /furniture/0/yaw: expected a number within"},
      {"{" + ground + R"(, "wallThickness": 1e400})", "t.json: invalid JSON"},
  };
  for (const auto& c : cases) {
    // Names the description in each failure below, as the checks themselves do not print it.
    SCOPED_TRACE(c.text);
    HouseBuilder& b = emptyBuilder();
    auto errors = b.buildFromText(c.text, "t.json");
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const auto& e : errors) found = found || e.find(c.error) == 0;
    EXPECT_TRUE(found) << "expected \"" << c.error << "\", got \"" << errors[0] << "\"";
    EXPECT_FALSE(b.built());
    EXPECT_EQ(b.transform().childCount(), 0u);
  }
}

TEST_F(House, RoomsAreLinedWithTheirOwnSurfaceAndTheirDoorwaysLeftOpen) {
  // Two rooms side by side, the wall between them with a doorway 1 m wide centred 2 m along it; only
  // the west room asks for a paper of its own.
  HouseBuilder& b = emptyBuilder();
  // The middle wall runs along z at x = 4, so its doorway spans z = 1.5 to 2.5. The south wall is
  // 8 m long and passes both rooms, so the west room's paper has to stop at its own end of it.
  const auto errors = b.buildFromText(R"({"ground": {"min": [0, 0], "max": [8, 4]},
      "surfaces": {"westPaper": {"texture": "surface_test_paper", "metres": 1.5}},
      "rooms": [{"name": "West", "min": [0, 0], "max": [4, 4], "walls": "westPaper"},
                {"name": "East", "min": [4, 0], "max": [8, 4]}],
      "walls": [{"name": "Middle", "from": [4, 0], "to": [4, 4], "openings": [{"at": 2, "width": 1}]},
                {"name": "South", "from": [0, 0], "to": [8, 0]}]})",
                                      "t.json");
  ASSERT_TRUE(errors.empty()) << errors[0];
  eng::GameObject* west = world_.find("Empty/Rooms/West");
  eng::GameObject* east = world_.find("Empty/Rooms/East");
  ASSERT_TRUE(west && east);
  std::vector<eng::Bounds> panels;
  for (auto* ch : west->transform().children()) {
    // Searching backwards from position 0 can match there alone, which makes this a test for the
    // prefix. Other children of the room are skipped.
    if (ch->gameObject().name().rfind("Lining_", 0) != 0) continue;
    auto* r = ch->gameObject().getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->materialInUse().texture, "surface_test_paper");
    // The tiling counts repeats per metre: a paper that covers 1.5 m repeats 1 / 1.5 = 0.667 times
    // in each.
    EXPECT_FLOAT_EQ(r->materialInUse().tiling.x, 1 / 1.5f);
    EXPECT_GT(r->materialInUse().getFloat("worldUV"), 0);
    EXPECT_EQ(ch->gameObject().getComponent<eng::BoxCollider>(), nullptr) << "the lining must not stop anyone";
    // World bounds, so the probes below can be given in the coordinates of the description.
    panels.push_back(r->worldBounds());
  }
  // The middle wall: beside the doorway on both sides and above it; the south wall: one panel.
  ASSERT_EQ(panels.size(), 4u);
  // Tells whether a lining panel contains the point. The allowance of 1 mm is for x alone, the
  // direction in which the panels on the middle wall are thin.
  auto covered = [&](eng::Vec3 p) {
    for (const auto& bb : panels)
      if (p.x >= bb.min.x - 1e-3f && p.x <= bb.max.x + 1e-3f && p.y >= bb.min.y && p.y <= bb.max.y &&
          p.z >= bb.min.z && p.z <= bb.max.z)
        return true;
    return false;
  };
  // With walls 0.2 m thick the west face of the middle wall is at x = 3.9, so x = 3.89 is 1 cm in
  // front of it; z = 0.11 does the same for the south wall.
  EXPECT_TRUE(covered({3.89f, 1, 0.8f})) << "beside the doorway";
  EXPECT_FALSE(covered({3.89f, 1, 2})) << "the doorway stays open";
  EXPECT_TRUE(covered({3.89f, 2.6f, 2})) << "above the doorway";
  EXPECT_TRUE(covered({2, 1, 0.11f})) << "the south wall";
  // x = 4 is the centre line of the middle wall, and it is also where the west room's share of the
  // south wall ends.
  for (const auto& bb : panels) EXPECT_LT(bb.max.x, 4.0f) << "the lining stays on the west room's side";
  // The east room shares both walls but names no surface, so it must get no lining.
  for (auto* ch : east->transform().children()) EXPECT_NE(ch->gameObject().name().rfind("Lining_", 0), 0u);

  // A texture is given by name, and text that reads as a path must be refused along with its place
  // in the description.
  HouseBuilder& bad = emptyBuilder();
  const auto refused = bad.buildFromText(R"({"ground": {"min": [0, 0], "max": [4, 4]},
      "surfaces": {"p": {"texture": "../../etc/paper"}}})",
                                         "t.json");
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(refused[0].rfind("t.json: /surfaces/p/texture: expected the name of a build-time texture", 0), 0u) << refused[0];
}

TEST_F(House, FurnitureWithALookIsComposedFacingItsRoomAndStillSolid) {
  // A sofa against the south wall of a room: its back must be on the wall's side, its colliders kept.
  HouseBuilder& b = emptyBuilder();
  // The parts of a look are measured in shares of the piece's box, from its centre. For the
  // settee, 2.5 by 0.8 by 0.9, the seat becomes 2.5 wide and 0.32 high, and the back sits 0.4 *
  // 0.9 = 0.36 m behind the middle. The second piece has width and depth exchanged and stands at
  // the west wall, so its look has to be turned by a quarter.
  const auto errors = b.buildFromText(R"({"ground": {"min": [0, 0], "max": [6, 6]},
      "looks": {"testSofa": [{"at": [0, -0.2, 0], "size": [1, 0.4, 1], "color": "seat"},
                             {"shape": "Box", "at": [0, 0.2, 0.4], "size": [1, 0.6, 0.2], "color": "seat"}]},
      "rooms": [{"name": "Lounge", "min": [0, 0], "max": [6, 6]}],
      "furniture": [{"name": "Settee", "room": "Lounge", "at": [3, 0.6], "size": [2.5, 0.8, 0.9], "look": "testSofa"},
                    {"name": "Sideways", "room": "Lounge", "at": [0.6, 3], "size": [0.9, 0.8, 2.5], "look": "testSofa"}]})",
                                      "t.json");
  ASSERT_TRUE(errors.empty()) << errors[0];
  // Covers one wall along x and one along z, so a look that is placed without being turned fails
  // at least one of them.
  struct Case {
    const char* piece;
    eng::Vec3 wallSide;  // the way from the piece to its wall
  };
  for (const Case& c : {Case{"Settee", {0, 0, -1}}, Case{"Sideways", {-1, 0, 0}}}) {
    eng::GameObject* piece = world_.find(std::string("Empty/Furniture/") + c.piece);
    // The composed look is an object beside the piece, named after it with "Look" added, and not a
    // child of it.
    eng::GameObject* look = world_.find(std::string("Empty/Furniture/") + c.piece + "Look");
    ASSERT_TRUE(piece && look) << c.piece;
    EXPECT_NE(piece->getComponent<eng::BoxCollider>(), nullptr) << "the piece is as solid as before";
    EXPECT_FALSE(piece->getComponent<eng::MeshRenderer>()->enabled()) << "its plain box is no longer drawn";
    // One child for each part, in the order of the description: the seat is 0 and the back is 1.
    ASSERT_EQ(look->transform().childCount(), 2u);
    const eng::Vec3 back = look->transform().children()[1]->position() - piece->transform().position();
    // The dot product gives how far the back lies towards the wall. It should be 0.36 for both
    // pieces; a look facing the wrong way gives -0.36, and one turned sideways about 0.
    EXPECT_GT(eng::Vec3::dot(back, c.wallSide), 0.25f) << c.piece << ": the back faces into the room";
    // The parts fill the piece's box: the seat is as wide as the piece.
    const eng::Bounds seat = look->transform().children()[0]->gameObject().getComponent<eng::MeshRenderer>()->worldBounds();
    // Takes the larger of the two horizontal extents, because the width runs along x for the
    // settee and along z for the other piece.
    EXPECT_NEAR(std::max(seat.max.x - seat.min.x, seat.max.z - seat.min.z), 2.5f, 1e-3f) << c.piece;
  }

  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "furniture": [{"name": "B", "at": [1, 1], "size": [1, 1, 1], "look": "throne"}]})",
       "t.json: /furniture/0/look: no look is named \"throne\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "looks": {"l": [{"shape": "Cone", "at": [0, 0, 0], "size": [1, 1, 1]}]}})",
       "t.json: /looks/l/0/shape: expected \"Box\", \"Sphere\", \"Cylinder\" or \"Capsule\""},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "looks": {"l": [{"at": [0, 9, 0], "size": [1, 1, 1]}]}})",
       "t.json: /looks/l/0/at/1: must lie within -2 .. 2 of the piece"},
      {R"({"ground": {"min": [0, 0], "max": [4, 4]}, "looks": {"l": []}})", "t.json: /looks/l: a look is a list of parts"},
  };
  for (const auto& c : bad) {
    HouseBuilder& e = emptyBuilder();
    const auto refused = e.buildFromText(c.text, "t.json");
    ASSERT_FALSE(refused.empty()) << c.text;
    // Stricter than the tests above: the expected message has to be the first one reported.
    EXPECT_EQ(refused[0].rfind(c.error, 0), 0u) << refused[0];
  }
}

TEST_F(House, LightsHangInLampsAndWindowsGlowOnBothFacesWithoutStoppingAnyone) {
  HouseBuilder& b = emptyBuilder();
  // The roof covers x from 0 to 6, so Lit and Dark are indoors and Yard, from 6 to 10, is outside.
  // Dark switches its light off, while the other two leave the setting out and get one.
  const auto errors = b.buildFromText(R"({"ground": {"min": [0, 0], "max": [10, 4]}, "roof": {"min": [0, 0], "max": [6, 4]},
      "rooms": [{"name": "Lit", "min": [0, 0], "max": [4, 4]}, {"name": "Dark", "min": [4, 0], "max": [6, 4], "light": false},
                {"name": "Yard", "min": [6, 0], "max": [10, 4]}],
      "walls": [{"name": "South", "from": [0, 0], "to": [4, 0], "windows": [{"at": 2, "width": 1.2}]}]})",
                                      "t.json");
  ASSERT_TRUE(errors.empty()) << errors[0];
  // The room light has a bulb that glows, at the light itself; a room without a light has no lamp.
  eng::GameObject* light = world_.find("Empty/Rooms/Lit/Light");
  ASSERT_NE(light, nullptr);
  // The lamp hangs below the light object, so the bulb is looked up among the light's children.
  eng::Transform* bulb = light->transform().find("LampBulb");
  ASSERT_NE(bulb, nullptr);
  EXPECT_GT(bulb->gameObject().getComponent<eng::MeshRenderer>()->materialInUse().emission.r, 0.5f);
  EXPECT_LT((bulb->position() - light->transform().position()).length(), 0.15f);
  // With the light switched off the object itself is missing, unlike in the yard, where the light
  // exists but has no children.
  EXPECT_EQ(world_.find("Empty/Rooms/Dark/Light"), nullptr);
  // Out of doors the light shines from nowhere: no lamp hangs in the open air.
  eng::GameObject* yard = world_.find("Empty/Rooms/Yard/Light");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(yard->transform().childCount(), 0u);
  // The window: a pane on each face of the wall, 1.2 m wide and centred 2 m along it, just off the
  // wall's faces; nothing in it collides.
  eng::GameObject* windows = world_.find("Empty/Windows");
  ASSERT_NE(windows, nullptr);
  ASSERT_EQ(windows->transform().childCount(), 2u);
  // Collects the z of each pane, as the wall runs along x at z = 0 and its two faces differ in z.
  std::vector<float> faces;
  for (auto* side : windows->transform().children()) {
    EXPECT_TRUE(side->gameObject().getComponentsInChildren<eng::BoxCollider>(true).empty());
    eng::Transform* glass = side->find("Glass");
    ASSERT_NE(glass, nullptr);
    const eng::Bounds bb = glass->gameObject().getComponent<eng::MeshRenderer>()->worldBounds();
    // The middle of the pane must be the "at" of the window, measured from the start of the wall
    // at x = 0.
    EXPECT_NEAR(bb.center().x, 2, 1e-3f);
    EXPECT_NEAR(bb.max.x - bb.min.x, 1.2f, 1e-3f);
    EXPECT_GT(glass->gameObject().getComponent<eng::MeshRenderer>()->materialInUse().emission.b, 0.2f);
    faces.push_back(bb.center().z);
  }
  // Sorted so that the test does not depend on which side was built first. The room lies at
  // positive z, so the smaller value is the outer pane, and both must be more than half the wall's
  // thickness, 0.1, away from its centre line.
  std::sort(faces.begin(), faces.end());
  EXPECT_LT(faces[0], -0.1f) << "outside the 0.2 m wall";
  EXPECT_GT(faces[1], 0.1f) << "inside, in front of the room's lining";
}
