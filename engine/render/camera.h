#pragma once
// A camera draws the scene into a rectangle of the screen. The rectangle is normalised (0..1 on both
// axes, origin at the bottom-left of the screen), so a picture-in-picture view is a second camera with
// a small rectangle and a higher depth. Cameras draw in increasing depth; the main camera is the
// enabled camera on an active object tagged "MainCamera".

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/frustum.h"

namespace eng {

enum class CameraClear { Color, DepthOnly, Nothing };

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 at(float t) const { return origin + direction * t; }
};

class Camera : public Component {
 public:
  float fovDegrees = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 200.0f;
  Rect rect{0, 0, 1, 1};
  float depth = 0;
  CameraClear clearMode = CameraClear::Color;
  Color clearColor{0.02f, 0.02f, 0.035f, 1.0f};
  bool orthographic = false;
  float orthoHalfHeight = 5.0f;  // half the view height in world units
  int layerMask = -1;           // bit per layer; a renderer on layer L is drawn when bit L is set

  static void reflect(TypeBuilder<Camera>& t);
  void onCreate() override;

  // The pixel rectangle on a screen of the given size (origin bottom-left), clamped to the screen.
  Rect pixelRect(int screenWidth, int screenHeight) const;
  float aspect(int screenWidth, int screenHeight) const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  Frustum frustum(int screenWidth, int screenHeight) const;
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer) & 1; }

  // Screen pixel (origin top-left, as pointers report them) to a ray into the world.
  Ray rayThroughPixel(Vec2 pixel, int screenWidth, int screenHeight) const;
  // World point to viewport coordinates: x, y in 0..1 inside this camera's rectangle, z the
  // distance in front of the camera (negative behind it).
  Vec3 viewportPointOf(Vec3 p, int screenWidth, int screenHeight) const;

  // The enabled camera on an active object tagged "MainCamera" (the first one made), or null.
  static Camera* findMain(const World& world);
  // Every enabled camera on an active object, in drawing order (depth, then creation).
  static std::vector<Camera*> allEnabled(const World& world);
};

}  // namespace eng

GLOOM_ENUM(eng::CameraClear, "Color", "DepthOnly", "Nothing");
