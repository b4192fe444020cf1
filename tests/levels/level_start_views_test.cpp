// Every level of the episode opens on a picture of its own. Two levels whose players start at about
// the same place looking about the same way show the same first view, whatever their stories are, so
// a template copied from another and never moved is caught here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level_data.h"
#include "game/level_templates.h"

namespace {

// Nearer than this and turned less than this, two starts show the player the same picture.
constexpr float kSamePlaceMetres = 0.5f;
constexpr float kSameHeadingDegrees = 20.f;

struct StartPose {
  eng::Vec3 position;
  eng::Vec3 forward;
};

StartPose poseOf(const eng::Transform& t) { return {t.position(), t.forward()}; }

// The turn between two view directions seen from above; a heading written as -27 or as 333 is the same.
float headingApartDegrees(eng::Vec3 a, eng::Vec3 b) {
  const float cross = a.z * b.x - a.x * b.z;
  const float dot = a.x * b.x + a.z * b.z;
  return std::fabs(std::atan2(cross, dot)) * 180.f / std::numbers::pi_v<float>;
}

bool sameView(const StartPose& a, const StartPose& b) {
  return eng::Vec3::distance(a.position, b.position) <= kSamePlaceMetres &&
         headingApartDegrees(a.forward, b.forward) <= kSameHeadingDegrees;
}

std::string describe(const StartPose& p) {
  std::ostringstream s;
  s << "(" << p.position.x << ", " << p.position.z << ") heading "
    << std::atan2(p.forward.x, p.forward.z) * 180.f / std::numbers::pi_v<float>;
  return s.str();
}

TEST(LevelStartViews, NearbyStartsLookingTheSameWayAreTheSamePicture) {
  struct Case {
    eng::Vec3 at;
    float yaw;
    bool same;
  };
  // Against a start at (0, -6.5) looking north.
  const Case cases[] = {
      {{0, 0, -6.5f}, 0, true},         // copied unchanged
      {{0.3f, 0, -6.2f}, 350, true},    // nudged, and turned a little across north
      {{0, 0, -5.9f}, 0, false},        // a step further up the passage
      {{0, 0, -6.5f}, 25, false},       // turned towards the side door
      {{0, 0, -6.5f}, 180, false},      // facing back the other way
      {{0.2f, 0, -6.5f}, -345, true},   // the same heading written with a whole turn less
  };
  eng::World world;
  eng::GameObject& ref = world.createObject("Reference");
  ref.transform().setPosition({0, 0, -6.5f});
  ref.transform().setEulerAngles({0, 0, 0});
  for (const Case& c : cases) {
    eng::GameObject& other = world.createObject("Other");
    other.transform().setPosition(c.at);
    other.transform().setEulerAngles({0, c.yaw, 0});
    EXPECT_EQ(sameView(poseOf(ref.transform()), poseOf(other.transform())), c.same)
        << describe(poseOf(other.transform()));
  }
}

TEST(LevelStartViews, NoTwoShippedLevelsStartOnTheSamePicture) {
  eng::World world;
  std::vector<StartPose> starts;
  for (int n = 1; n <= 15; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", n);
    eng::LoadReport report;
    eng::GameObject* proto = LevelTemplates::load(world, name, &report);
    ASSERT_NE(proto, nullptr) << name << ": " << report.text();
    const LevelData* d = proto->getComponent<LevelData>();
    ASSERT_NE(d, nullptr) << name;
    ASSERT_TRUE(d->PlayerStartPosition) << name;
    starts.push_back(poseOf(*d->PlayerStartPosition));
  }
  for (size_t a = 0; a < starts.size(); ++a)
    for (size_t b = a + 1; b < starts.size(); ++b)
      EXPECT_FALSE(sameView(starts[a], starts[b]))
          << "levels " << a + 1 << " and " << b + 1 << " start on the same view: " << describe(starts[a])
          << " and " << describe(starts[b]);
}

}  // namespace
