// gloom_view: opens the desktop front-end on a small built-in room (geometry, moonlight, lamps, fog,
// a picture-in-picture camera and interface text), without scene files. Used to check the renderer
// on a machine, and by the desktop smoke test.
//
//   gloom_view [--screenshot FILE] [--frames N] [--width W] [--height H] [--fullscreen] [--no-vsync]
//              [--no-sound]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/desktop_args.h"
#include "desktop/front_end.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_atmosphere.h"

#if GLOOM_DESKTOP_HAVE_UI
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#endif

namespace {

using eng::Color;
using eng::PrimitiveShape;
using eng::Vec3;

// Builds one visible object from a shape, a placement and a colour, and returns it so the caller
// can tag it or reach its renderer. Nothing is parented here, so each piece stands alone in world
// space.
eng::GameObject& piece(eng::World& w, const char* name, PrimitiveShape shape, Vec3 pos, Vec3 scale, Color color,
                       Vec3 euler = {}) {
  auto& g = w.createObject(name);
  g.transform().setPosition(pos);
  g.transform().setLocalScale(scale);
  g.transform().setEulerAngles(euler);
  auto& r = g.addComponent<eng::MeshRenderer>();
  r.setMesh(shape);
  r.ownMaterial().color = color;
  return g;
}

// Fills the world with the test scene. The batch is a local that lives until the function returns,
// so everything below is created inside it. Only the build without the UI module uses width and
// height; the other lays out against a fixed design size.
void buildRoom(eng::World& w, int width, int height) {
  eng::World::Batch batch(w);
  const Color wall{0.55f, 0.5f, 0.45f, 1}, wood{0.45f, 0.28f, 0.15f, 1};
  piece(w, "Floor", PrimitiveShape::Plane, {0, 0, 5}, {1, 1, 1}, {0.35f, 0.3f, 0.28f, 1});
  // The walls are centred at 1.5 and 3 high, so they stand from 0 to 3. The side walls at x = -5
  // and 5 run from z = 0 to 10 and meet this one at its ends.
  piece(w, "Back Wall", PrimitiveShape::Box, {0, 1.5f, 10}, {10, 3, 0.2f}, wall);
  piece(w, "Left Wall", PrimitiveShape::Box, {-5, 1.5f, 5}, {0.2f, 3, 10}, wall);
  piece(w, "Right Wall", PrimitiveShape::Box, {5, 1.5f, 5}, {0.2f, 3, 10}, wall);
  piece(w, "Table", PrimitiveShape::Box, {-1.5f, 0.75f, 6}, {2, 0.1f, 1}, wood);
  // Four legs, each 0.1 in from the edges of the 2 x 1 top: x is -1.5 plus or minus 0.9, z is 6
  // plus or minus 0.4. Their centre, 0.35, is half of 0.7, the height of the top's underside (0.75
  // - 0.05).
  for (float x : {-2.4f, -0.6f})
    for (float z : {5.6f, 6.4f}) piece(w, "Table Leg", PrimitiveShape::Cylinder, {x, 0.35f, z}, {0.08f, 0.35f, 0.08f}, wood);
  // The centre at 1.0 is 0.2 above the table's upper face at 0.8, half the vase's size, so it
  // rests on the table. Move it along with the table.
  piece(w, "Vase", PrimitiveShape::Sphere, {-1.5f, 1.0f, 6}, {0.4f, 0.4f, 0.4f}, {0.2f, 0.35f, 0.8f, 1});
  piece(w, "Wardrobe", PrimitiveShape::Box, {3.5f, 1.1f, 8.5f}, {1.6f, 2.2f, 0.8f}, wood, {0, -20, 0});
  auto& gloom = piece(w, "Gloomling", PrimitiveShape::Capsule, {1.5f, 0.9f, 7}, {0.5f, 0.45f, 0.5f}, {0.85f, 0.85f, 0.9f, 1});
  gloom.setTag("Enemy");
  // A separate object, not a child of the capsule, so moving Gloomling means moving the eyes too.
  // At z = 6.74 they sit at the capsule's front, 7 - 0.25 = 6.75, on the side facing the main
  // camera. The component pointer needs no check because piece has just added the renderer.
  piece(w, "Eyes", PrimitiveShape::Box, {1.5f, 1.2f, 6.74f}, {0.25f, 0.06f, 0.02f}, {1, 0.1f, 0.05f, 1})
      .getComponent<eng::MeshRenderer>()
      ->ownMaterial()
      .emission = {0.9f, 0.1f, 0.05f, 1};
  // An alpha of 0.35 at z = 4, between the main camera and the furniture, puts a see-through
  // surface in front of solid ones.
  piece(w, "Ghost Veil", PrimitiveShape::Quad, {0, 1.4f, 4}, {1.2f, 1.2f, 1}, {0.6f, 0.8f, 1, 0.35f});

  auto& moon = w.createObject("Moonlight");
  // A directional light is defined by its rotation, so no position is set.
  moon.transform().setEulerAngles({50, 30, 0});
  auto& ml = moon.addComponent<eng::Light>();
  ml.type = eng::LightType::Directional;
  ml.color = {0.55f, 0.6f, 0.85f, 1};
  ml.intensity = 0.6f;
  auto& lamp = w.createObject("Lamp");
  lamp.transform().setPosition({-1.5f, 2.2f, 5.5f});
  auto& ll = lamp.addComponent<eng::Light>();
  // The type is not set here or on the candle, so both use the default of Light. The candle also
  // keeps the default intensity and range.
  ll.color = {1, 0.75f, 0.4f, 1};
  ll.intensity = 1.6f;
  ll.range = 6;
  auto& candle = w.createObject("Candle");
  candle.transform().setPosition({3, 1.0f, 7});
  candle.addComponent<eng::Light>().color = {1, 0.3f, 0.2f, 1};
  auto& sparks = w.createObject("Dust");
  sparks.transform().setPosition({-1.5f, 1.6f, 6});
  auto& em = sparks.addComponent<eng::ParticleEmitter>();
  em.colorAtBirth = {1, 0.9f, 0.6f, 1};
  em.sizeAtBirth = 0.05f;
  em.rate = 30;
  em.spread = 80;
  em.speed = 0.4f;
  auto& atmo = w.createObject("Atmosphere").addComponent<eng::SceneAtmosphere>();
  atmo.ambientColor = {0.2f, 0.2f, 0.26f, 1};
  // The back wall is about 9.5 from the main camera (10 - 0.5), so it lies between the start and
  // the end of the fog.
  atmo.fogStart = 4;
  atmo.fogEnd = 18;

  auto& cam = w.createObject("Player Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 1.6f, 0.5f});
  cam.transform().setEulerAngles({8, 0, 0});
  cam.addComponent<eng::Camera>().clearColor = {0.02f, 0.02f, 0.05f, 1};
  auto& pip = w.createObject("Secondary Camera");
  pip.setTag("SecondaryCamera");
  pip.transform().setPosition({0, 6, 6});
  // A pitch of 90 looks straight down from a height of 6, centred on the depth of the table.
  pip.transform().setEulerAngles({90, 0, 0});
  auto& pc = pip.addComponent<eng::Camera>();
  // Fractions of the window as x, y, width and height: at 1280 x 720 the inset is 384 x 216.
  pc.rect = {0, 0.7f, 0.3f, 0.3f};
  pc.depth = 1;
  pc.clearColor = {0.1f, 0.0f, 0.0f, 1};

  // The interface: an instruction bar with text, the energy bar and the joystick's base, laid out
  // for 1280 x 720 and scaled to the window.
#if GLOOM_DESKTOP_HAVE_UI
  (void)width;
  (void)height;
  auto& hud = w.createObject("HUD");
  hud.addComponent<eng::Canvas>();
  auto& fit = hud.addComponent<eng::CanvasFit>();
  fit.designSize = {1280, 720};
  fit.match = 1;
  // Anchors and pivot share one point, so pos is the offset from that point of the parent and size
  // is fixed. The energy bar, anchored at {1, 1} with {-40, -30}, is therefore inset 40 and 30
  // from that corner.
  auto widget = [&](const char* name, eng::Transform& parent, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos) -> eng::GameObject& {
    auto& g = w.createObject(name, &parent);
    auto& r = g.addComponent<eng::UiRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = anchor;
    r.size = size;
    g.transform().setLocalPosition({pos.x, pos.y, 0});
    return g;
  };
  auto& bar = widget("InstructionBar", hud.transform(), {0.5f, 0}, {640, 60}, {0, 55});
  bar.addComponent<eng::Image>().color = {0, 0, 0, 0.6f};
  auto& label = w.createObject("Instruction", &bar.transform());
  auto& text = label.addComponent<eng::Text>();
  text.text = "Find the crowbar before Gloomling finds you";
  text.fontSize = 26;
  text.color = {1, 0.85f, 0.2f, 1};
  // Only an image is added, with no Joystick component, so this is a picture of the control and
  // takes no axes.
  auto& stick = widget("Joystick", hud.transform(), {0, 0}, {160, 160}, {60, 60});
  auto& base = stick.addComponent<eng::Image>();
  base.color = {1, 1, 1, 0.25f};
  auto& energy = widget("Energy", hud.transform(), {1, 1}, {220, 18}, {-40, -30});
  auto& fill = energy.addComponent<eng::Image>();
  fill.color = {0.3f, 0.9f, 0.4f, 0.9f};
  fill.fillMode = eng::FillMode::Horizontal;
  fill.setFillAmount(0.7f);
#else
  // Width and height are captured by value because the source can run after buildRoom has
  // returned.
  eng::RenderSystem::of(w).addUiSource([width, height](eng::World&, eng::FrameDrawList& l) {
    // Converts from the requested window size to the size being drawn: 1280 requested and 1920
    // drawn gives a factor of 1.5.
    const float sx = static_cast<float>(l.width) / static_cast<float>(width);
    const float sy = static_cast<float>(l.height) / static_cast<float>(height);
    auto r = [&](float x, float y, float ww, float hh) { return eng::Rect{x * sx, y * sy, ww * sx, hh * sy}; };
    eng::UiItem bar;
    // For 1280 x 720 this is x 320, y 604.8, 640 wide and 60 high. It ends at 664.8, about 55
    // short of the full height, like the bar of the other layout.
    bar.rect = r(width * 0.25f, height * 0.84f, width * 0.5f, 60);
    bar.color = {0, 0, 0, 0.6f};
    l.ui.push_back(bar);
    eng::UiItem text;
    text.kind = eng::UiItemKind::Text;
    text.rect = bar.rect;
    text.text = "Find the crowbar before Gloomling finds you";
    text.fontSize = 26 * sy;
    text.align = eng::UiTextAlign::Center;
    text.color = {1, 0.85f, 0.2f, 1};
    l.ui.push_back(text);
  });
#endif
}

}  // namespace

// Returns 2 for a bad command line and otherwise the result of runDesktop. Options are checked
// before the world is built, so a mistake ends the program without creating a scene.
int main(int argc, char** argv) {
  eng::desktop::DesktopOptions o;
  o.title = "Gloomling viewer";
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!eng::desktop::takeDesktopOptions(args, o, error)) {
    std::fprintf(stderr, "gloom_view: %s\n", error.c_str());
    return 2;
  }
  // takeDesktopOptions removes what it recognises, so anything left is unknown; only the first
  // such argument is reported.
  if (!args.empty()) {
    std::fprintf(stderr, "gloom_view: unknown option '%s'\n", args.front().c_str());
    return 2;
  }
  eng::World world;
  buildRoom(world, o.width, o.height);
  return eng::desktop::runDesktop(world, o);
}
