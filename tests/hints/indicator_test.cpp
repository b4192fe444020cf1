// The ghost indicator reads the walking distance to Gloomling along the navigation mesh: a wall
// between them counts, however close they stand. And the other guidance marks: footprints, blinking
// highlights, the final arrow, the map marker.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "game/constant.h"
#include "hints/footprints_blinking.h"
#include "hints/footprints_disable.h"
#include "hints/map_position.h"
#include "hints/start_highlighter.h"
#include "hints/witch_indicator_manager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 40 x 40 floor split by a wall along z = 0 that is open only at its east end (x from 14 to 20).
class Indicator : public ::testing::Test {
 protected:
  eng::LogCapture log;
  eng::World world;
  std::string cacheDir;
  WitchIndicatorManager* ind = nullptr;
  eng::GameObject *player = nullptr, *enemy = nullptr, *needle = nullptr, *alert = nullptr, *icon = nullptr;

  void staticBox(eng::Vec3 pos, eng::Vec3 size) {
    auto& g = world.createObject("Static");
    g.transform().setPosition(pos);
    g.addComponent<eng::BoxCollider>().size = size;
    g.addComponent<eng::NavMeshStatic>();
  }
  void SetUp() override {
    Constant::ResetToLaunchValues();
    Constant::CurrLevel = 3;
    cacheDir = (std::filesystem::temp_directory_path() /
                ("gloom-hints-indicator-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                   .string();
    std::filesystem::remove_all(cacheDir);
    eng::PhysicsSystem::of(world);
    eng::NavigationSystem::of(world).setCacheDirectory(cacheDir);
    staticBox({0, -0.5f, 0}, {40, 1, 40});
    staticBox({-3, 1.5f, 0}, {34, 3, 0.4f});
    eng::World::Batch batch(world);
    player = &world.createObject("Player");
    player->transform().setPosition({-10, 0, -5});
    enemy = &world.createObject("Neighbor");
    auto& hud = world.createObject("WitchIndicator");
    needle = &world.createObject("Rotater", &hud.transform());
    alert = &world.createObject("AlertImage", &hud.transform());
    icon = &world.createObject("AlertIcon", &hud.transform());
    alert->setActive(false);
    icon->setActive(false);
    ind = &hud.addComponent<WitchIndicatorManager>();
    ind->Rotater = needle;
    ind->Alert = alert;
    ind->AlertIcon = icon;
    ind->player = player;
    ind->Enemy = enemy;
  }
  void TearDown() override { std::filesystem::remove_all(cacheDir); }

  // Gloomling on the player's side of the wall, `d` metres east of the player.
  void reading(float d) {
    enemy->transform().setPosition({-10 + d, 0, -5});
    ind->UpdateIndicator();
  }
  bool warned() const { return alert->activeSelf() && icon->activeSelf(); }
};

TEST_F(Indicator, TheNeedleAndTheWarningFollowTheWalkingDistance) {
  struct Step {
    float distance;
    float needle;
    bool warned;
    const char* word;  // the reading in words, for a player who cannot tell the colours apart
  };
  // From far to near straight away: no warning on the very first approach (it starts as raised).
  // A reading between 10 and 20 clears it, the next near one raises it, and leaving the range keeps it.
  const Step steps[] = {{25, 100, false, "FAR"}, {5, 6.25f, false, "CLOSE"}, {15, 68.75f, false, "NEAR"},
                        {5, 6.25f, true, "CLOSE"},  {25, 100, true, "FAR"},   {15, 68.75f, false, "NEAR"}};
  for (const Step& s : steps) {
    SCOPED_TRACE("distance " + std::to_string(s.distance));
    reading(s.distance);
    EXPECT_NEAR(ind->curr_distance, s.distance, 0.05f);
    EXPECT_NEAR(ind->needleAngle(), s.needle, 0.3f);
    EXPECT_NEAR(needle->transform().localEulerAngles().z, eng::math::repeat(s.needle, 360.0f), 0.3f);
    EXPECT_EQ(warned(), s.warned);
    EXPECT_EQ(ind->reading, s.word);
  }
}

TEST_F(Indicator, AWallBetweenCountsTheWayRoundIt) {
  reading(15);  // clears the warning
  ASSERT_FALSE(warned());
  // Two metres apart in a straight line, but the way round the wall is over 25 metres.
  player->transform().setPosition({0, 0, -1});
  enemy->transform().setPosition({0, 0, 1});
  ind->UpdateIndicator();
  EXPECT_GT(ind->curr_distance, 25.0f);
  EXPECT_NEAR(ind->needleAngle(), 100.0f, 1e-3f);
  EXPECT_FALSE(warned());
  // Round the open end the two meet: now it warns.
  player->transform().setPosition({16, 0, -2});
  enemy->transform().setPosition({16, 0, 2});
  ind->UpdateIndicator();
  EXPECT_LT(ind->curr_distance, 10.0f);
  EXPECT_TRUE(warned());
  // No way at all (Gloomling off the mesh) changes nothing.
  const float before = ind->needleAngle();
  enemy->transform().setPosition({80, 0, 80});
  ind->UpdateIndicator();
  EXPECT_EQ(ind->curr_distance, 0.0f);
  EXPECT_EQ(ind->needleAngle(), before);
  EXPECT_TRUE(warned());
  ind->HideAlert();
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_FALSE(icon->activeSelf());
}

TEST_F(Indicator, ReadsOnceASecondFromOneSecondAfterActivationAboveLevelTwo) {
  reading(25);
  ind->gameObject().setActive(false);
  enemy->transform().setPosition({5, 0, -5});  // 15 away
  ind->gameObject().setActive(true);
  for (int i = 0; i < 55; ++i) world.step(kDt);
  EXPECT_NEAR(ind->curr_distance, 25.0f, 0.05f);  // not read yet
  for (int i = 0; i < 10; ++i) world.step(kDt);
  EXPECT_NEAR(ind->curr_distance, 15.0f, 0.05f);
  enemy->transform().setPosition({-5, 0, -5});
  for (int i = 0; i < 30; ++i) world.step(kDt);
  EXPECT_NEAR(ind->curr_distance, 15.0f, 0.05f);  // the next reading is a second after the last
  for (int i = 0; i < 35; ++i) world.step(kDt);
  EXPECT_NEAR(ind->curr_distance, 5.0f, 0.05f);
  EXPECT_TRUE(warned());

  // On levels 1 and 2 it never starts.
  Constant::CurrLevel = 2;
  ind->gameObject().setActive(false);
  ind->gameObject().setActive(true);
  enemy->transform().setPosition({5, 0, -5});
  for (int i = 0; i < 180; ++i) world.step(kDt);
  EXPECT_NEAR(ind->curr_distance, 5.0f, 0.05f);
}

TEST(Guidance, TheFootprintHighlightRunsAlongTheTrailAndStartsOver) {
  eng::World world;
  auto& trail = world.createObject("Trail");
  auto& blink = trail.addComponent<FootprintsBlinking>();
  for (int i = 0; i < 3; ++i) {
    auto& f = world.createObject("Foot" + std::to_string(i));
    f.transform().setPosition({float(i), 0, 0});
    blink.footprints.emplace_back(f);
  }
  auto& highlight = world.createObject("Highlight");
  blink.highlightedFootstep = &highlight;
  trail.setActive(false);
  trail.setActive(true);
  std::vector<int> seen;
  for (int step = 0; step < 5; ++step) {
    seen.push_back(blink.current());
    EXPECT_NEAR(highlight.transform().position().x, float(blink.current()), 1e-5f);
    for (int i = 0; i < 12; ++i) world.step(kDt);  // 0.2 s
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));

  // A trail hands over to the next once the thing it leads to is taken.
  auto& tool = world.createObject("Tool");
  auto& next = world.createObject("NextTrail");
  next.setActive(false);
  auto& hand = trail.addComponent<FootprintsDisable>();
  hand.relatedObject = &tool;
  hand.nextFootprints = &next;
  world.step(kDt);
  EXPECT_TRUE(trail.activeSelf());
  tool.setActive(false);
  world.step(kDt);
  EXPECT_FALSE(trail.activeSelf());
  EXPECT_TRUE(next.activeSelf());
}

TEST(Guidance, AHighlightBlinksUntilStoppedAndStartsOnlyOnce) {
  eng::World world;
  auto& owner = world.createObject("Pad");
  auto& hl = owner.addComponent<StartHighlighter>();
  auto& glow = world.createObject("Glow");
  glow.setActive(false);
  hl.Highlighter = &glow;
  hl.StartHighlight();
  EXPECT_TRUE(glow.activeSelf());
  int toggles = 0;
  bool last = true;
  for (int i = 0; i < 60; ++i) {  // one second: a toggle every 0.3 s
    world.step(kDt);
    if (glow.activeSelf() != last) ++toggles, last = glow.activeSelf();
  }
  EXPECT_EQ(toggles, 3);
  hl.StartHighlight();  // blinking already: no second blink doubling the rate
  hl.StartHighlight();
  toggles = 0;
  for (int i = 0; i < 60; ++i) {
    world.step(kDt);
    if (glow.activeSelf() != last) ++toggles, last = glow.activeSelf();
  }
  EXPECT_EQ(toggles, 3);
  hl.StopHighlight();
  for (int i = 0; i < 60; ++i) world.step(kDt);
  EXPECT_FALSE(glow.activeSelf());
}

TEST(Guidance, TheMapMarkerFollowsItsTargetAtItsOwnHeight) {
  eng::World world;
  auto& target = world.createObject("Player");
  target.transform().setPosition({3, 1.7f, -4});
  target.transform().setEulerAngles({10, 90, 0});
  auto& marker = world.createObject("Marker");
  marker.transform().setPosition({0, 50, 0});
  marker.addComponent<MapPosition>().target = &target;
  world.step(kDt);
  EXPECT_NEAR(marker.transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(marker.transform().position().y, 50, 1e-4f);
  EXPECT_NEAR(marker.transform().position().z, -4, 1e-4f);
  EXPECT_NEAR(marker.transform().eulerAngles().y, 90, 1e-2f);
  EXPECT_NEAR(marker.transform().eulerAngles().x, 0, 1e-2f);
}

}  // namespace
