/*
 * Exercises the helpers that reach components by type and field name when their classes may not
 * exist, and fails once a type listed in the tables is registered. A local component plays the
 * present part, and the listed types play the absent ones. Wrong fields are logged as errors,
 * while calls to absent types leave the log empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/unbuilt_parts.h"

namespace {

// Stands in for a part that has landed, to show the helpers reach it.
class UnbuiltStandIn : public eng::Component {
 public:
  int hits = 0;
  int last = -1;
  bool attacking = true;
  eng::Ref<eng::GameObject> aim;
  std::vector<std::string> items{"Key", "BrokenFinger"};
  void Hit(int v) {
    ++hits;
    last = v;
  }
  static void reflect(eng::TypeBuilder<UnbuiltStandIn>& t) {
    t.field("attacking", &UnbuiltStandIn::attacking)
        .field("aim", &UnbuiltStandIn::aim)
        .field("items", &UnbuiltStandIn::items)
        .method("Hit", &UnbuiltStandIn::Hit);
  }
};
// Registration puts the type in the registry that the first test searches, so its name must stay
// out of both tables.
GLOOM_COMPONENT(UnbuiltStandIn, eng::Component);

constexpr unbuilt::Call kHit{"UnbuiltStandIn", "Hit"};

}  // namespace

TEST(UnbuiltParts, NoneOfTheTypesIsBuiltYet) {
  // A failure here is good news: that part has landed. Call it by type at the sites that use the
  // entry, and take the entry out of the table.
  for (const auto& c : unbuilt::kAll)
    EXPECT_EQ(eng::TypeRegistry::instance().find(c.type), nullptr)
        << c.type << " is registered now: make its calls typed and remove it from game/unbuilt_parts.h";
  for (const auto& f : unbuilt::kAllFields)
    EXPECT_EQ(eng::TypeRegistry::instance().find(f.type), nullptr)
        << f.type << " is registered now: use its field " << f.field << " by type and remove it from the table";
}

TEST(UnbuiltParts, FieldsAreReachedByNameAndAWrongFieldIsAnError) {
  eng::LogCapture log;
  eng::World world;
  auto& o = world.createObject("Hazard");
  auto& c = o.addComponent<UnbuiltStandIn>();
  auto& target = world.createObject("Target");
  EXPECT_EQ(unbuilt::componentOn(o, "UnbuiltStandIn"), &c);
  EXPECT_TRUE(unbuilt::setBool(c, {"UnbuiltStandIn", "attacking"}, false));
  EXPECT_FALSE(c.attacking);
  EXPECT_TRUE(unbuilt::setRef(c, {"UnbuiltStandIn", "aim"}, &target));
  EXPECT_EQ(c.aim.get(), &target);
  EXPECT_TRUE(unbuilt::listHas(c, {"UnbuiltStandIn", "items"}, "BrokenFinger"));
  EXPECT_FALSE(unbuilt::listHas(c, {"UnbuiltStandIn", "items"}, "Crowbar"));
  // Successful access logs nothing, and neither does a list without the item; this has to be
  // checked before the failures below write their lines.
  EXPECT_TRUE(log.lines().empty());

  // The field exists but holds a reference, so the kind is checked as well as the name.
  EXPECT_FALSE(unbuilt::setBool(c, {"UnbuiltStandIn", "aim"}, true)) << "not a bool";
  EXPECT_TRUE(log.containsSubstring("UnbuiltStandIn on \"Hazard\" has no bool field \"aim\""));
  EXPECT_FALSE(unbuilt::setRef(c, {"UnbuiltStandIn", "pointToThrow"}, &target));
  EXPECT_TRUE(log.containsSubstring("has no reference field \"pointToThrow\""));
}

TEST(UnbuiltParts, CallsReachTheTypeWhenPresentAndAreSkippedWhenAbsent) {
  eng::LogCapture log;
  eng::World world;
  auto& a = world.createObject("A").addComponent<UnbuiltStandIn>();
  auto& b = world.createObject("B").addComponent<UnbuiltStandIn>();
  auto& other = world.createObject("Other");

  // callFirst stops at one component, here the one created first.
  EXPECT_TRUE(unbuilt::callFirst(world, kHit, 3));
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.last, 3);
  EXPECT_EQ(b.hits, 0);

  // The result is the number of components called; both A and B get 4.
  EXPECT_EQ(unbuilt::callEach(world, kHit, 4), 2);
  EXPECT_EQ(b.last, 4);

  EXPECT_TRUE(unbuilt::callOn(b.gameObject(), kHit, 5));
  EXPECT_EQ(b.last, 5);
  EXPECT_EQ(a.last, 4);
  // Other has no such component, so the call reports false.
  EXPECT_FALSE(unbuilt::callOn(other, kHit, 6));

  // None of the listed types has a component here, so the helpers report false or a count of 0.
  for (const auto& c : unbuilt::kAll) {
    EXPECT_FALSE(unbuilt::callFirst(world, c, 1)) << c.type;
    EXPECT_EQ(unbuilt::callEach(world, c, 1), 0) << c.type;
    EXPECT_FALSE(unbuilt::callOn(other, c, 1)) << c.type;
  }
  EXPECT_TRUE(log.lines().empty()) << "an absent part is skipped quietly";
}
