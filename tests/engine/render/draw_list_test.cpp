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
  ASSERT_EQ(l.cameras[0].lightCount, static_cast<uint32_t>(eng::kMaxPointLights));
  for (uint32_t i = 0; i < l.cameras[0].lightCount; ++i) {
    EXPECT_LT(l.lights[l.cameras[0].firstLight + i].position.z, 16.5f) << "the nearest lights are kept";
  }
  EXPECT_EQ(l.cameras[0].drawCount, 10u);
  for (uint32_t i = 0; i < l.cameras[0].drawCount; ++i) EXPECT_EQ(l.meshes[i].mesh->name, "Quad");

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
