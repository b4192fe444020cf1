#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/unbuilt_parts.h"

namespace {

// Stands in for a part that has landed, to show the helpers reach it.
class UnbuiltStandIn : public eng::Component {
 public:
  int hits = 0;
  int last = -1;
  void Hit(int v) {
    ++hits;
    last = v;
  }
  static void reflect(eng::TypeBuilder<UnbuiltStandIn>& t) { t.method("Hit", &UnbuiltStandIn::Hit); }
};
GLOOM_COMPONENT(UnbuiltStandIn, eng::Component);

constexpr unbuilt::Call kHit{"UnbuiltStandIn", "Hit"};

}  // namespace

TEST(UnbuiltParts, NoneOfTheTypesIsBuiltYet) {
  // A failure here is good news: that part has landed. Call it by type at the sites that use the
  // entry, and take the entry out of the table.
  for (const auto& c : unbuilt::kAll)
    EXPECT_EQ(eng::TypeRegistry::instance().find(c.type), nullptr)
        << c.type << " is registered now: make its calls typed and remove it from game/unbuilt_parts.h";
}

TEST(UnbuiltParts, CallsReachTheTypeWhenPresentAndAreSkippedWhenAbsent) {
  eng::LogCapture log;
  eng::World world;
  auto& a = world.createObject("A").addComponent<UnbuiltStandIn>();
  auto& b = world.createObject("B").addComponent<UnbuiltStandIn>();
  auto& other = world.createObject("Other");

  EXPECT_TRUE(unbuilt::callFirst(world, kHit, 3));
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(a.last, 3);
  EXPECT_EQ(b.hits, 0);

  EXPECT_EQ(unbuilt::callEach(world, kHit, 4), 2);
  EXPECT_EQ(b.last, 4);

  EXPECT_TRUE(unbuilt::callOn(b.gameObject(), kHit, 5));
  EXPECT_EQ(b.last, 5);
  EXPECT_EQ(a.last, 4);
  EXPECT_FALSE(unbuilt::callOn(other, kHit, 6));

  for (const auto& c : unbuilt::kAll) {
    EXPECT_FALSE(unbuilt::callFirst(world, c, 1)) << c.type;
    EXPECT_EQ(unbuilt::callEach(world, c, 1), 0) << c.type;
    EXPECT_FALSE(unbuilt::callOn(other, c, 1)) << c.type;
  }
  EXPECT_TRUE(log.lines().empty()) << "an absent part is skipped quietly";
}
