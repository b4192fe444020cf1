// The frame's draw list: camera passes in depth order with their pixel rectangles, draw order inside
// a pass, lights, shared and own materials.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_atmosphere.h"

namespace {

struct DrawList : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::RenderSystem& rs = eng::RenderSystem::of(world);

  eng::Camera& camera(const char* name, float depth, eng::Rect rect = {0, 0, 1, 1}) {
    auto& g = world.createObject(name);
    auto& c = g.addComponent<eng::Camera>();
    c.depth = depth;
    c.rect = rect;
    return c;
  }
  eng::MeshRenderer& box(eng::Vec3 pos, eng::Color color = eng::Color::white()) {
    auto& g = world.createObject("Box");
    g.transform().setPosition(pos);
    auto& r = g.addComponent<eng::MeshRenderer>();
    r.ownMaterial().color = color;
    return r;
  }
};

TEST_F(DrawList, CamerasDrawInDepthOrderIntoTheirPixelRectangles) {
  rs.setScreenSize(1280, 720);
  camera("Pip", 5, {0, 0.7f, 0.3f, 0.3f}).clearMode = eng::CameraClear::DepthOnly;
  camera("Main", -1);
  camera("Off", 2).setEnabled(false);
  box({0, 0, 5});
  world.step();
  const auto& l = rs.drawList();
  ASSERT_EQ(l.cameras.size(), 2u);
  EXPECT_EQ(l.cameras[0].viewport, (eng::Rect{0, 0, 1280, 720}));
  EXPECT_EQ(l.cameras[1].viewport, (eng::Rect{0, 504, 384, 216}));
  EXPECT_EQ(l.cameras[1].clear, eng::CameraClear::DepthOnly);
  EXPECT_EQ(l.cameras[0].drawCount, 1u);
  EXPECT_EQ(l.cameras[1].drawCount, 1u);
  EXPECT_EQ(l.width, 1280);
}

TEST_F(DrawList, OpaqueFirstThenTransparentBackToFront) {
  camera("Main", 0);
  box({0, 0, 4}, {1, 0, 0, 0.5f});
  box({0, 0, 9}, {0, 1, 0, 0.5f});
  box({0, 0, 6});
  box({0, 0, 2}, {0, 0, 1, 0.2f});
  world.step();
  const auto& l = rs.drawList();
  ASSERT_EQ(l.cameras.size(), 1u);
  ASSERT_EQ(l.cameras[0].drawCount, 4u);
  std::vector<float> depths;
  for (uint32_t i = 0; i < 4; ++i) depths.push_back(l.meshes[i].viewDepth);
  EXPECT_FALSE(l.meshes[0].material->transparent());
  EXPECT_EQ(depths, (std::vector<float>{6, 9, 4, 2}));
}

TEST_F(DrawList, SharedMaterialsChangeTogetherUntilOneIsMadeOwn) {
  camera("Main", 0);
  auto shared = eng::MaterialLibrary::instance().get("TestWallpaper");
  auto& a = box({-1, 0, 5});
  auto& b = box({1, 0, 5});
  a.shareMaterial("TestWallpaper");
  b.shareMaterial(shared);
  shared->color = eng::Color::red();
  EXPECT_EQ(a.materialInUse().color, eng::Color::red());
  EXPECT_EQ(&a.materialInUse(), &b.materialInUse());

  b.ownMaterial().color = eng::Color::blue();  // b gets its own copy; a keeps the shared one
  EXPECT_TRUE(b.ownsMaterial());
  EXPECT_EQ(a.materialInUse().color, eng::Color::red());
  EXPECT_EQ(shared->color, eng::Color::red());

  eng::Material swap;
  swap.color = eng::Color::green();
  swap.setFloat("_Glow", 2.5f);
  a.swapMaterial(swap);
  EXPECT_EQ(shared->color, eng::Color::red());
  EXPECT_FLOAT_EQ(a.materialInUse().getFloat("_Glow"), 2.5f);
  world.step();
  const auto& l = rs.drawList();
  ASSERT_EQ(l.cameras[0].drawCount, 2u);
  std::vector<eng::Color> colours{l.meshes[0].material->color, l.meshes[1].material->color};
  EXPECT_NE(std::find(colours.begin(), colours.end(), eng::Color::green()), colours.end());
  EXPECT_NE(std::find(colours.begin(), colours.end(), eng::Color::blue()), colours.end());
  eng::MaterialLibrary::instance().clear();
}

TEST_F(DrawList, LightsAtmosphereAndParticles) {
  camera("Main", 0);
  auto addLight = [&](eng::LightType t, eng::Vec3 pos, float intensity) -> eng::Light& {
    auto& g = world.createObject("Light");
    g.transform().setPosition(pos);
    auto& l = g.addComponent<eng::Light>();
    l.type = t;
    l.intensity = intensity;
    l.range = 5;
    return l;
  };
  addLight(eng::LightType::Directional, {}, 0.3f);
  addLight(eng::LightType::Directional, {}, 0.9f).color = {0.5f, 0.5f, 1, 1};
  for (int i = 0; i < 12; ++i) addLight(eng::LightType::Point, {0, 0, 2.0f * i}, 1);
  addLight(eng::LightType::Spot, {0, 0, 100}, 1).coneAngle = 60;
  auto& atmo = world.createObject("Atmosphere").addComponent<eng::SceneAtmosphere>();
  atmo.fogEnd = 33;

  auto& fx = world.createObject("Sparks");
  fx.transform().setPosition({0, 0, 5});
  auto& em = fx.addComponent<eng::ParticleEmitter>();
  em.burst = 10;
  em.rate = 0;
  em.play();
  world.step();

  const auto& l = rs.drawList();
  ASSERT_TRUE(l.hasSun);
  EXPECT_FLOAT_EQ(l.sun.intensity, 0.9f);
  EXPECT_FLOAT_EQ(l.fogEnd, 33);
  // The sparks around z = 5 are reached by the lamps up to about z = 10; the spot far off is not.
  ASSERT_GE(l.cameras[0].lightCount, 4u);
  for (uint32_t i = 0; i < l.cameras[0].lightCount; ++i) {
    EXPECT_LT(l.lights[l.cameras[0].firstLight + i].position.z, 11.0f) << "only lights that reach a draw";
  }
  EXPECT_EQ(l.cameras[0].drawCount, 10u);
  for (uint32_t i = 0; i < l.cameras[0].drawCount; ++i) {
    EXPECT_EQ(l.meshes[i].mesh->name, "Quad");
    EXPECT_GT(l.meshes[i].lightCount, 0u);
  }

  fx.setActive(false);
  world.step();
  EXPECT_EQ(rs.drawList().cameras[0].drawCount, 0u);
}

TEST_F(DrawList, UiSourcesAppendInOrderAfterTheScene) {
  camera("Main", 0);
  rs.addUiSource([](eng::World&, eng::FrameDrawList& l) {
    eng::UiItem q;
    q.rect = {10, 10, 100, 50};
    l.ui.push_back(q);
  });
  int id = rs.addUiSource([](eng::World&, eng::FrameDrawList& l) {
    eng::UiItem t;
    t.kind = eng::UiItemKind::Text;
    t.text = "FPS = 60.00";
    l.ui.push_back(t);
  });
  world.step();
  ASSERT_EQ(rs.drawList().ui.size(), 2u);
  EXPECT_EQ(rs.drawList().ui[1].text, "FPS = 60.00");
  rs.removeUiSource(id);
  world.step();
  EXPECT_EQ(rs.drawList().ui.size(), 1u);
}

}  // namespace

namespace {

// The desktop draws the list after the frame has run its deferred destruction: what the list points
// at must still be there. Here the object destroys itself when it is first seen, which happens in
// the render step, after its renderer and its particles went into the list.
class VanishWhenSeen : public eng::Component {
 public:
  void onBecameVisible() override { world().destroy(gameObject()); }
};

TEST(DrawListLifetime, ObjectsDestroyedThisFrameLeaveTheListDrawable) {
  eng::LogCapture log;
  eng::World world;
  world.createObject("Cam").addComponent<eng::Camera>();
  auto& g = world.createObject("Ghost");
  g.transform().setPosition({0, 0, 5});
  g.addComponent<eng::MeshRenderer>().ownMaterial().color = eng::Color::red();
  auto& em = g.addComponent<eng::ParticleEmitter>();
  em.burst = 3;
  em.rate = 0;
  em.materialData.color = eng::Color::green();
  em.play();
  g.addComponent<VanishWhenSeen>();
  world.step();
  ASSERT_EQ(world.find("Ghost"), nullptr) << "gone at the end of the frame";
  const auto& l = eng::RenderSystem::of(world).drawList();
  ASSERT_EQ(l.meshes.size(), 4u);
  int red = 0, green = 0;
  for (const auto& d : l.meshes) {
    red += d.material->color == eng::Color::red();
    green += d.material->color == eng::Color::green();
  }
  EXPECT_EQ(red, 1);
  EXPECT_EQ(green, 3);
}

}  // namespace

namespace {

TEST_F(DrawList, TheMoonsShadowCastersAreWhatStandsAroundTheViewAndIsSolid) {
  camera("Main", 0);  // at the origin, looking along +z
  auto& moon = world.createObject("Moon");
  moon.transform().setRotation(eng::Quat::euler(50, -35, 0));
  auto& light = moon.addComponent<eng::Light>();
  light.type = eng::LightType::Directional;
  light.intensity = 0.6f;
  auto& near = box({2, 0, 6});
  auto& behind = box({-3, 0, -4});  // out of the view, but its shadow can fall into it
  box({0, 0, 200});                 // far beyond the map
  box({1, 0, 5}, {1, 1, 1, 0.4f});  // glass throws no shadow
  box({-1, 0, 5}).castShadows = false;
  world.step();
  {
    const auto& l = rs.drawList();
    ASSERT_TRUE(l.sunShadows);
    std::vector<eng::Vec3> at;
    for (const auto& d : l.shadowCasters) at.push_back({d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)});
    EXPECT_EQ(at, (std::vector<eng::Vec3>{near.transform().position(), behind.transform().position()}));
    // The map's matrix takes the ground in front of the eye inside the map.
    const eng::Vec3 ground{0, 0, 8};
    const float* m = l.sunViewProj.m;
    const float x = m[0] * ground.x + m[4] * ground.y + m[8] * ground.z + m[12];
    const float y = m[1] * ground.x + m[5] * ground.y + m[9] * ground.z + m[13];
    const float z = m[2] * ground.x + m[6] * ground.y + m[10] * ground.z + m[14];
    EXPECT_LT(std::fabs(x), 1.0f);
    EXPECT_LT(std::fabs(y), 1.0f);
    EXPECT_LT(std::fabs(z), 1.0f);
  }
  rs.setShadows(false);
  world.step();
  EXPECT_FALSE(rs.drawList().sunShadows);
  EXPECT_TRUE(rs.drawList().shadowCasters.empty());
  rs.setShadows(true);
  // A moon on the horizon lights nothing from above: no map.
  moon.transform().setRotation(eng::Quat::euler(0, 30, 0));
  world.step();
  EXPECT_FALSE(rs.drawList().sunShadows);
}

}  // namespace

namespace {

eng::Light& lamp(eng::World& world, eng::Vec3 at, float range, float intensity = 1) {
  auto& g = world.createObject("Lamp");
  g.transform().setPosition(at);
  auto& l = g.addComponent<eng::Light>();
  l.range = range;
  l.intensity = intensity;
  return l;
}

std::vector<eng::Vec3> lightsOf(const eng::FrameDrawList& l, const eng::MeshDraw& d) {
  std::vector<eng::Vec3> out;
  for (int i = 0; i < d.lightCount; ++i) out.push_back(l.lights[l.cameras[0].firstLight + d.lightIndex[i]].position);
  return out;
}

const eng::MeshDraw* drawAt(const eng::FrameDrawList& l, eng::Vec3 at) {
  for (const auto& d : l.meshes)
    if (eng::Vec3::distance({d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)}, at) < 1e-3f) return &d;
  return nullptr;
}

TEST_F(DrawList, EachDrawIsLitByTheLampsThatReachTheFacesTheEyeSees) {
  camera("Main", 0).transform().setPosition({0, 1, 0});  // above the boxes' tops, looking along +z
  const eng::Vec3 left{-1.5f, 0, 6}, right{1.5f, 0, 6}, wallAt{0, 0, 10};
  box(left);
  box(right);
  box(wallAt).transform().setLocalScale({6, 3, 0.2f});
  auto& a = lamp(world, {-2, 1, 6}, 1.5f);
  auto& b = lamp(world, {2, 1, 6}, 1.5f);
  // Behind the wall: it reaches the wall's box, but only the face the eye cannot see.
  auto& behind = lamp(world, {0, 1, 11}, 1.5f);
  lamp(world, {0, 1, 60}, 5);  // reaches nothing in view
  world.step();
  const auto& l = rs.drawList();
  ASSERT_EQ(l.cameras.size(), 1u);
  EXPECT_EQ(lightsOf(l, *drawAt(l, left)), (std::vector<eng::Vec3>{a.transform().position()}));
  EXPECT_EQ(lightsOf(l, *drawAt(l, right)), (std::vector<eng::Vec3>{b.transform().position()}));
  EXPECT_TRUE(lightsOf(l, *drawAt(l, wallAt)).empty());
  EXPECT_EQ(l.cameras[0].lightCount, 2u) << "the pass keeps only the lights some draw took";

  // From behind the wall the eye sees its far face, which that lamp lights.
  world.findObjectOfType<eng::Camera>()->transform().setPosition({0, 1, 14});
  world.findObjectOfType<eng::Camera>()->transform().setRotation(eng::Quat::euler(0, 180, 0));
  world.step();
  EXPECT_EQ(lightsOf(rs.drawList(), *drawAt(rs.drawList(), wallAt)), (std::vector<eng::Vec3>{behind.transform().position()}));
}

TEST_F(DrawList, ADrawTakesAtMostEightLightsNearestTheEyeAndOpaqueDrawsGoNearestFirst) {
  camera("Main", 0).transform().setPosition({0, 1, 0});  // sees the boxes' tops, which every lamp lights
  for (int i = 0; i < 11; ++i) lamp(world, {0, 2, 1.0f + i}, 20);
  box({0, 0, 9});
  box({0, 0, 4});
  box({0, 0, 6});
  world.step();
  const auto& l = rs.drawList();
  ASSERT_EQ(l.cameras[0].drawCount, 3u);
  std::vector<float> z;
  for (const auto& d : l.meshes) {
    z.push_back(d.model.at(2, 3));
    ASSERT_EQ(d.lightCount, eng::kMaxPointLights);
    for (const auto& p : lightsOf(l, d)) EXPECT_LT(p.z, 9.5f) << "the farthest lamps are left out";
  }
  EXPECT_EQ(z, (std::vector<float>{4, 6, 9}));
}

TEST_F(DrawList, TheLitLampsNearestTheEyeThatReachItThrowShadowsOnWhatIsInTheirReach) {
  camera("Main", 0);
  auto& nearest = lamp(world, {0, 2, 1}, 5);
  auto& second = lamp(world, {3, 2, 0}, 5);
  lamp(world, {0, 2, -2}, 4).shadows = false;  // asked to throw none
  lamp(world, {0, 2, 30}, 5);                  // does not reach the eye
  lamp(world, {1, 2, 0}, 10, 0);               // switched off
  lamp(world, {-4, 2, 0}, 8);                  // third nearest: only two throw shadows
  // The lamp's own shade hangs round the light: it must not darken the whole room.
  auto& shade = world.createObject("Shade", &nearest.transform());
  shade.addComponent<eng::MeshRenderer>();
  shade.transform().setLocalScale({0.3f, 0.1f, 0.3f});
  auto& chair = box({0, 0, 3});
  box({0, 0, 40});                  // out of every lamp's reach
  box({1, 0, 3}, {1, 1, 1, 0.4f});  // glass
  box({-1, 0, 3}).castShadows = false;
  world.step();
  {
    const auto& l = rs.drawList();
    ASSERT_EQ(l.lampShadows.size(), 2u);
    EXPECT_EQ(l.lampShadows[0].position, nearest.transform().position());
    EXPECT_EQ(l.lampShadows[1].position, second.transform().position());
    std::vector<eng::Vec3> casters;
    for (uint32_t i = 0; i < l.lampShadows[0].casterCount; ++i) {
      const auto& d = l.lampCasters[l.lampShadows[0].firstCaster + i];
      casters.push_back({d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)});
    }
    EXPECT_EQ(casters, (std::vector<eng::Vec3>{chair.transform().position()}));
    // The lit draws know which of their lights has a shadow map.
    const auto* d = drawAt(l, chair.transform().position());
    ASSERT_NE(d, nullptr);
    int withMap = 0;
    for (int i = 0; i < d->lightCount; ++i) {
      const auto& light = l.lights[l.cameras[0].firstLight + d->lightIndex[i]];
      if (light.position == nearest.transform().position()) EXPECT_EQ(light.shadowMap, 0);
      else if (light.position == second.transform().position()) EXPECT_EQ(light.shadowMap, 1);
      else EXPECT_EQ(light.shadowMap, -1);
      withMap += light.shadowMap >= 0;
    }
    EXPECT_EQ(withMap, 2);
  }
  rs.setLampShadows(false);
  world.step();
  EXPECT_TRUE(rs.drawList().lampShadows.empty());
  EXPECT_TRUE(rs.drawList().lampCasters.empty());
  rs.setLampShadows(true);
  rs.setShadows(false);
  world.step();
  EXPECT_TRUE(rs.drawList().lampShadows.empty()) << "no shadows at all turns the lamps' off too";
}

TEST_F(DrawList, CastersThatStoodStillForAWhileAreMarkedStill) {
  camera("Main", 0);
  auto& moon = world.createObject("Moon");
  moon.transform().setRotation(eng::Quat::euler(50, -35, 0));
  auto& m = moon.addComponent<eng::Light>();
  m.type = eng::LightType::Directional;
  lamp(world, {0, 2, 1}, 8);
  auto& still = box({1, 0, 4});
  auto& walker = box({-1, 0, 4});
  auto stillness = [&](const std::vector<eng::MeshDraw>& casters, eng::MeshRenderer& r) {
    for (const auto& d : casters)
      if (eng::Vec3{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)} == r.transform().position()) return d.still ? 1 : 0;
    return -1;
  };
  world.step();
  EXPECT_EQ(stillness(rs.drawList().shadowCasters, still), 0) << "just come: not yet known to stand still";
  for (int i = 0; i < 40; ++i) {
    walker.transform().setPosition({-1, 0, 4 + 0.01f * static_cast<float>(i)});
    world.step();
  }
  for (const auto* casters : {&rs.drawList().shadowCasters, &rs.drawList().lampCasters}) {
    EXPECT_EQ(stillness(*casters, still), 1);
    EXPECT_EQ(stillness(*casters, walker), 0);
  }
  still.transform().setPosition({1, 0.5f, 4});
  world.step();
  EXPECT_EQ(stillness(rs.drawList().shadowCasters, still), 0) << "moved: drawn afresh";
}

}  // namespace

namespace {

// Under a roof, out of the moon's reach, a draw is lit without it; the roof's own top, what stands on
// it, what pokes out from under it and what is out in the open keep the moon.
TEST_F(DrawList, WhatARoofHidesWhollyFromTheMoonIsLitWithoutIt) {
  camera("Main", 0).transform().setPosition({0, 1, -12});
  auto& moon = world.createObject("Moon");
  moon.transform().setRotation(eng::Quat::euler(60, 20, 0));
  auto& m = moon.addComponent<eng::Light>();
  m.type = eng::LightType::Directional;
  auto& roof = box({0, 3.1f, 0});
  roof.transform().setLocalScale({10, 0.2f, 10});
  const eng::Vec3 table{0, 0.5f, 0}, wall{0, 1.5f, 3}, onRoof{1, 3.5f, 0}, poking{-4.8f, 0.5f, 0}, yard{0, 0.5f, -9};
  box(table);
  box(wall).transform().setLocalScale({6, 3, 0.2f});  // its top touches the roof's underside
  box(onRoof);
  box(poking);  // half out from under the eaves: the low moon reaches its outer part
  box(yard);
  world.step();
  const auto& l = rs.drawList();
  ASSERT_TRUE(l.sunShadows);
  struct Case {
    eng::Vec3 at;
    bool hidden;
  };
  for (const Case& c : {Case{table, true}, Case{wall, true}, Case{onRoof, false}, Case{poking, false}, Case{yard, false},
                        Case{roof.transform().position(), false}}) {
    const auto* d = drawAt(l, c.at);
    ASSERT_NE(d, nullptr) << c.at.x << " " << c.at.y << " " << c.at.z;
    EXPECT_EQ(d->moonHidden, c.hidden) << c.at.x << " " << c.at.y << " " << c.at.z;
  }
  rs.setShadows(false);  // without the moon's shadows the moon lights everything it faces
  world.step();
  EXPECT_FALSE(drawAt(rs.drawList(), table)->moonHidden);
}

}  // namespace

namespace {

// A room seen from its middle: the eye looks at a crate, a lamp stands in the next room beyond a
// wall across the view, and whatever stops that lamp is put in between.
struct LampsAndWalls : DrawList {
  const eng::Vec3 crateAt{0, 0.5f, 4}, nextRoomLamp{0, 1.5f, 10};
  eng::MeshRenderer* crate = nullptr;
  eng::Light* next = nullptr;

  void SetUp() override {
    camera("Main", 0).transform().setPosition({0, 2, 0});
    crate = &box(crateAt);
    next = &lamp(world, nextRoomLamp, 12);
  }
  eng::MeshRenderer& wall(eng::Vec3 centre, eng::Vec3 size, float alpha = 1) {
    auto& w = box(centre, {0.8f, 0.8f, 0.8f, alpha});
    w.transform().setLocalScale(size);
    return w;
  }
  bool lit(eng::Vec3 at, const eng::Light& l) {
    world.step();
    const auto* d = drawAt(rs.drawList(), at);
    EXPECT_NE(d, nullptr) << "no draw at " << at.x << " " << at.y << " " << at.z;
    if (!d) return false;
    const auto lights = lightsOf(rs.drawList(), *d);
    return std::find(lights.begin(), lights.end(), l.transform().position()) != lights.end();
  }
};

TEST_F(LampsAndWalls, OnlyAWallStopsALampFromLightingTheRoomBeyond) {
  EXPECT_TRUE(lit(crateAt, *next)) << "with nothing between, the lamp reaches the crate's top";
  struct Case {
    const char* what;
    eng::Vec3 size;
    float alpha;
    bool stops;
  } cases[] = {
      {"a wall", {8, 3, 0.2f}, 1, true},
      {"a sheet too thin to be a wall", {8, 3, 0.02f}, 1, false},
      {"a crate too small to be a wall", {1, 1, 0.2f}, 1, false},
      {"a glass wall", {8, 3, 0.2f}, 0.3f, false},
  };
  for (const Case& c : cases) {
    auto& w = wall({0, 1.5f, 7}, c.size, c.alpha);
    EXPECT_EQ(lit(crateAt, *next), !c.stops) << c.what;
    world.destroy(w.gameObject());
    world.step();
  }
  EXPECT_TRUE(lit(crateAt, *next)) << "the wall gone, the lamp lights the crate again";
}

TEST_F(LampsAndWalls, ALampLightsWhatItSeesThroughADoorwayAndNotWhatIsBesideIt) {
  // Two wall boxes with a doorway between them, the crate in its line; another crate stands behind
  // the left-hand wall box.
  wall({-2.3f, 1.5f, 7}, {3.4f, 3, 0.2f});
  wall({2.3f, 1.5f, 7}, {3.4f, 3, 0.2f});
  const eng::Vec3 aside{-3, 0.5f, 4};
  box(aside);
  auto& mine = lamp(world, {-3, 1.5f, 2}, 6);  // the crates' own room's lamp
  EXPECT_TRUE(lit(crateAt, *next));
  EXPECT_FALSE(lit(aside, *next));
  EXPECT_TRUE(lit(aside, mine)) << "the room's own lamp still lights it";
}

TEST_F(LampsAndWalls, MovingTheLampTheDrawOrTheWallWorksTheAnswerOutAgain) {
  auto& w = wall({0, 1.5f, 7}, {8, 3, 0.2f});
  EXPECT_FALSE(lit(crateAt, *next));
  // Nothing moved: the answers are kept, not worked out again.
  const uint64_t before = rs.wallAnswersWorkedOut();
  EXPECT_FALSE(lit(crateAt, *next));
  EXPECT_EQ(rs.wallAnswersWorkedOut(), before);

  next->transform().setPosition({0, 1.5f, 5.5f});  // into the crate's room
  EXPECT_TRUE(lit(crateAt, *next));
  next->transform().setPosition(nextRoomLamp);
  EXPECT_FALSE(lit(crateAt, *next));

  const eng::Vec3 carried{0, 0.5f, 9};  // the crate carried into the lamp's room
  crate->transform().setPosition(carried);
  EXPECT_TRUE(lit(carried, *next));
  crate->transform().setPosition(crateAt);
  EXPECT_FALSE(lit(crateAt, *next));

  w.transform().setPosition({0, 1.5f, 12});  // the wall moved beyond the lamp
  EXPECT_TRUE(lit(crateAt, *next));
}

}  // namespace
