#pragma once
// What one frame draws, as plain data: the renderer of the desktop build turns it into GL calls, and
// tests and benchmarks read it without a GPU.
//
// Camera passes come in drawing order (depth). Each pass owns a run of mesh draws in `meshes`, opaque
// ones first (nearest the eye first), then transparent ones back to front. The user interface
// is drawn last, over every camera, in `ui` order; its coordinates are screen pixels with the origin
// at the top-left, while camera viewports count from the bottom-left as GL does.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

constexpr int kMaxPointLights = 8;   // point and spot lights on one draw
constexpr int kMaxPassLights = 64;   // point and spot lights one camera pass may hand out to its draws
constexpr int kMaxShadowLamps = 2;   // lamps that throw shadows in one frame

// A draw holds its material: the list is drawn after the frame's deferred destruction, when a
// renderer destroyed this frame (and a material only it owned) is already gone.
struct MeshDraw {
  const Mesh* mesh = nullptr;  // primitives and library meshes live for the process
  std::shared_ptr<const Material> material;
  Mat4 model;
  Color tint = Color::white();  // multiplies the material colour (particles fade through it)
  float viewDepth = 0;          // distance along the camera's forward axis
  // From the eye to the nearest point of the bounds: opaque draws go nearest first, so that what
  // stands in front hides what is behind before the hidden pixels are lit.
  float eyeDistance = 0;
  // The pass's point and spot lights whose reach touches this draw, as offsets from the pass's
  // firstLight: a draw is lit by these only, so surfaces no lamp reaches cost no lamp at all.
  uint8_t lightCount = 0;
  std::array<uint8_t, kMaxPointLights> lightIndex{};
  // Shadow casters: unmoved for a while, so a shadow map may keep what it drew of them.
  bool still = false;
  // Wholly in the shadow of a large caster (a roof) from the moon, while its shadows are on: the
  // moon lights no part of it, so it is lit without the moon.
  bool moonHidden = false;
};

struct LightDraw {
  LightType type = LightType::Point;
  Vec3 position;
  Vec3 direction{0, -1, 0};  // the way the light shines
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float spotCos = -1;  // cosine of the half cone angle; -1 for point lights
  bool shadows = true;  // directional: shadowed by the map
  int shadowMap = -1;   // point and spot: which of the frame's lampShadows darkens it, -1 none
};

// A lamp that throws shadows this frame: its casters are drawn into a cube of depth around it.
struct LampShadow {
  Vec3 position;
  float range = 10;
  uint32_t firstCaster = 0, casterCount = 0;  // in lampCasters
};

struct CameraPass {
  Rect viewport;  // pixels, origin bottom-left
  Mat4 view;
  Mat4 projection;
  Vec3 eye;
  CameraClear clear = CameraClear::Color;
  Color background;
  uint32_t firstDraw = 0, drawCount = 0;
  uint32_t firstLight = 0, lightCount = 0;  // point and spot lights for this pass, in `lights`
};

enum class UiItemKind { Quad, Text };
enum class UiFill { None, Horizontal, Vertical, Radial };
enum class UiTextAlign { Left, Center, Right };
enum class UiTextVAlign { Top, Middle, Bottom };

struct UiItem {
  UiItemKind kind = UiItemKind::Quad;
  Rect rect;  // screen pixels, origin top-left
  Color color = Color::white();
  // Quad: texture name ("" for solid colour) and the sprite's rectangle in it (0..1, origin top-left).
  std::string texture;
  Rect uv{0, 0, 1, 1};
  UiFill fill = UiFill::None;
  float fillAmount = 1;
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top
  int radialStart = 2;       // radial: where the fill starts (0 bottom, 1 right, 2 top, 3 left)
  bool clockwise = true;     // radial
  // Text
  std::string text;
  float fontSize = 24;  // pixels
  UiTextAlign align = UiTextAlign::Left;
  UiTextVAlign valign = UiTextVAlign::Middle;
  bool bold = false;
  bool wrap = true;
};

struct FrameDrawList {
  int width = 0, height = 0;
  std::vector<CameraPass> cameras;
  std::vector<MeshDraw> meshes;
  std::vector<LightDraw> lights;  // all point and spot lights of all passes
  bool hasSun = false;
  LightDraw sun;  // the brightest directional light
  Color ambient{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  Color fogColor = Color::black();
  float fogStart = 10, fogEnd = 50;
  float brightness = 1;  // the player's brightness, scaling the light the world is lit by
  // The moon's shadows: what casts them around the main view, drawn into a depth map from the sun's
  // side, and the matrix from the world into that map.
  bool sunShadows = false;
  Mat4 sunViewProj;
  std::vector<MeshDraw> shadowCasters;
  // The lamps nearest the eye that light it, with what stands in their reach.
  std::vector<LampShadow> lampShadows;
  std::vector<MeshDraw> lampCasters;
  std::vector<UiItem> ui;

  // Empties the lists but keeps their storage, so a frame allocates nothing once warmed up.
  void clear() {
    cameras.clear();
    meshes.clear();
    lights.clear();
    ui.clear();
    shadowCasters.clear();
    lampShadows.clear();
    lampCasters.clear();
    hasSun = false;
    sunShadows = false;
  }
};

}  // namespace eng
