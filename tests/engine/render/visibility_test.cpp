// Visibility notifications: objects hear when their renderer comes into or leaves the view of any
// enabled camera, every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace {

class SeenProbe : public eng::Component {
 public:
  std::vector<std::string> events;
  void onBecameVisible() override { events.push_back("visible"); }
  void onBecameInvisible() override { events.push_back("invisible"); }
};

}  // namespace

GLOOM_COMPONENT(SeenProbe, eng::Component);

namespace {

using Events = std::vector<std::string>;

struct Visibility : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* camObj = nullptr;
  eng::Camera* cam = nullptr;

  void SetUp() override {
    camObj = &world.createObject("Cam");
    camObj->setTag("MainCamera");
    cam = &camObj->addComponent<eng::Camera>();
    cam->farPlane = 50;
  }
  // A unit box with a probe, at `pos` (the camera sits at the origin looking along +Z).
  SeenProbe& thing(eng::Vec3 pos, eng::GameObject** out = nullptr) {
    auto& g = world.createObject("Thing");
    g.transform().setPosition(pos);
    g.addComponent<eng::MeshRenderer>();
    auto& p = g.addComponent<SeenProbe>();
    if (out) *out = &g;
    return p;
  }
};

TEST_F(Visibility, ObjectsInsideAndOutsideTheViewVolume) {
  struct Case {
    const char* what;
    eng::Vec3 pos;
    bool seen;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 5}, true},
      {"behind the camera", {0, 0, -5}, false},
      {"beyond the far plane", {0, 0, 52}, false},
      {"straddling the far plane", {0, 0, 50.3f}, true},
      {"far off to the side", {20, 0, 5}, false},
      {"poking into the view at the left edge", {-5.9f, 0, 5}, true},
      {"just outside the left edge", {-6.3f, 0, 5}, false},
      {"above the view", {0, 10, 5}, false},
  };
  std::vector<SeenProbe*> probes;
  for (const Case& c : cases) probes.push_back(&thing(c.pos));
  world.step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(probes[i]->events, cases[i].seen ? Events{"visible"} : Events{}) << cases[i].what;
  }
}

TEST_F(Visibility, EveryReturnIntoViewIsNotifiedAgain) {
  eng::GameObject* g = nullptr;
  SeenProbe& p = thing({0, 0, 5}, &g);
  world.step();
  g->transform().setPosition({0, 0, -5});
  world.step();
  world.step();  // staying out of view says nothing more
  g->transform().setPosition({0, 0, 5});
  world.step();
  camObj->transform().setEulerAngles({0, 180, 0});  // the camera turning away counts too
  world.step();
  EXPECT_EQ(p.events, (Events{"visible", "invisible", "visible", "invisible"}));
  EXPECT_FALSE(g->getComponent<eng::MeshRenderer>()->seenByACamera());
}

TEST_F(Visibility, AnyEnabledCameraCounts) {
  SeenProbe& p = thing({0, 0, -5});  // behind the main camera
  auto& other = world.createObject("Other");
  other.transform().setEulerAngles({0, 180, 0});
  auto& second = other.addComponent<eng::Camera>();
  world.step();
  EXPECT_EQ(p.events, Events{"visible"});
  second.setEnabled(false);
  world.step();
  EXPECT_EQ(p.events, (Events{"visible", "invisible"}));
  other.setActive(true);
  second.setEnabled(true);
  world.step();
  other.setActive(false);  // switching cameras by deactivating their objects
  world.step();
  EXPECT_EQ(p.events, (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(Visibility, LayerMaskAndEmptyViewportHideObjects) {
  eng::GameObject* g = nullptr;
  SeenProbe& p = thing({0, 0, 5}, &g);
  g->setLayer(3);
  cam->layerMask = ~(1 << 3);
  world.step();
  EXPECT_EQ(p.events, Events{});
  cam->layerMask = -1;
  cam->rect = {0, 0.7f, 0.0f, 0.3f};  // squeezed to nothing
  world.step();
  EXPECT_EQ(p.events, Events{});
  cam->rect = {0, 0.7f, 0.3f, 0.3f};
  world.step();
  EXPECT_EQ(p.events, Events{"visible"});
}

TEST_F(Visibility, DisablingTheRendererHidesButDeactivationIsSilent) {
  eng::GameObject* g = nullptr;
  SeenProbe& p = thing({0, 0, 5}, &g);
  auto* r = g->getComponent<eng::MeshRenderer>();
  world.step();
  r->setEnabled(false);
  EXPECT_EQ(p.events, (Events{"visible", "invisible"}));
  world.step();
  r->setEnabled(true);
  world.step();
  EXPECT_EQ(p.events, (Events{"visible", "invisible", "visible"}));

  // An inactive object hears nothing, and is seen afresh when it comes back into the world.
  g->setActive(false);
  world.step();
  g->setActive(true);
  world.step();
  EXPECT_EQ(p.events, (Events{"visible", "invisible", "visible", "visible"}));
}

TEST_F(Visibility, HandlersMayChangeTheSceneWhileNotified) {
  // A component that switches its own renderer off as soon as it is seen, and one that destroys its
  // object: neither must disturb the other objects' notifications.
  class HideOnSight : public eng::Component {
   public:
    void onBecameVisible() override { getComponent<eng::MeshRenderer>()->setEnabled(false); }
  };
  auto& a = world.createObject("A");
  a.transform().setPosition({0, 0, 5});
  a.addComponent<eng::MeshRenderer>();
  auto& aProbe = a.addComponent<SeenProbe>();
  a.addComponent<HideOnSight>();
  eng::GameObject* b = nullptr;
  SeenProbe& bProbe = thing({1, 0, 5}, &b);
  world.step();
  EXPECT_EQ(aProbe.events, (Events{"visible", "invisible"}));
  EXPECT_EQ(bProbe.events, Events{"visible"});
  world.destroy(*b);
  world.step();
  world.step();
  EXPECT_EQ(aProbe.events, (Events{"visible", "invisible"}));
}

}  // namespace
