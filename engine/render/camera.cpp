/*
 * Turns a camera's settings and its object's transform into pixel rectangles, matrices, a frustum
 * and picking rays, and looks up a world's cameras. The pixel rectangle gives the aspect ratio,
 * which shapes the projection. Projection times view then serves the frustum, the rays and the
 * point mapping alike, so they agree for the same screen size.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

GLOOM_COMPONENT(Camera, Component);

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fovDegrees", &Camera::fovDegrees)
      .field("nearPlane", &Camera::nearPlane)
      .field("farPlane", &Camera::farPlane)
      .field("rect", &Camera::rect)
      .field("depth", &Camera::depth)
      .field("clearMode", &Camera::clearMode)
      .field("clearColor", &Camera::clearColor)
      .field("orthographic", &Camera::orthographic)
      .field("orthoHalfHeight", &Camera::orthoHalfHeight)
      .field("layerMask", &Camera::layerMask);
}

// The render step only runs in worlds that have something to render.
void Camera::onCreate() { RenderSystem::of(world()); }

Rect Camera::pixelRect(int screenWidth, int screenHeight) const {
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  // Edges are rounded rather than sizes, so cameras sharing an edge neither overlap nor leave a
  // gap: on a 101 pixel wide screen, halves meeting at 0.5 get 0 to 51 and 51 to 101.
  float px = std::round(x0 * w), py = std::round(y0 * h);
  return {px, py, std::max(0.0f, std::round(x1 * w) - px), std::max(0.0f, std::round(y1 * h) - py)};
}

float Camera::aspect(int screenWidth, int screenHeight) const {
  Rect r = pixelRect(screenWidth, screenHeight);
  if (r.width <= 0 || r.height <= 0) {
    // An empty rectangle takes the whole screen's ratio, or 1 without a screen height, to avoid
    // dividing by zero.
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
  }
  return r.width / r.height;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float aspectRatio) const {
  float n = std::max(nearPlane, 1e-4f);
  // Keeps the depth range from being empty or reversed: near 0.1 with far 0.05 gives far 0.101.
  float f = std::max(farPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthoHalfHeight, w = orthoHalfHeight * aspectRatio;
    return Mat4::orthographic(-w, w, -h, h, n, f);
  }
  return Mat4::perspective(std::clamp(fovDegrees, 1.0f, 179.0f), aspectRatio, n, f);
}

Frustum Camera::frustum(int screenWidth, int screenHeight) const {
  return Frustum::fromMatrix(projectionMatrix(aspect(screenWidth, screenHeight)) * viewMatrix());
}

Ray Camera::rayThroughPixel(Vec2 pixel, int screenWidth, int screenHeight) const {
  Rect r = pixelRect(screenWidth, screenHeight);
  // Pointer pixels count from the top; the viewport from the bottom.
  float fx = r.width > 0 ? (pixel.x - r.x) / r.width : 0.5f;
  // With a full rectangle on a 600 pixel high screen, pixel y 150 gives fy 0.75 and ndcY 0.5.
  float fy = r.height > 0 ? ((static_cast<float>(screenHeight) - pixel.y) - r.y) / r.height : 0.5f;
  float ndcX = fx * 2 - 1, ndcY = fy * 2 - 1;
  Mat4 inv = (projectionMatrix(aspect(screenWidth, screenHeight)) * viewMatrix()).inverse();
  auto unproject = [&](float z) {
    float x = ndcX, y = ndcY;
    float px = inv.at(0, 0) * x + inv.at(0, 1) * y + inv.at(0, 2) * z + inv.at(0, 3);
    float py = inv.at(1, 0) * x + inv.at(1, 1) * y + inv.at(1, 2) * z + inv.at(1, 3);
    float pz = inv.at(2, 0) * x + inv.at(2, 1) * y + inv.at(2, 2) * z + inv.at(2, 3);
    float pw = inv.at(3, 0) * x + inv.at(3, 1) * y + inv.at(3, 2) * z + inv.at(3, 3);
    return Vec3{px, py, pz} / (std::fabs(pw) > kEpsilon ? pw : 1.0f);
  };
  // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // eye.
  Vec3 a = unproject(-1), b = unproject(1);
  Ray ray{a, (b - a).normalized()};
  return ray;
}

Vec3 Camera::viewportPointOf(Vec3 p, int screenWidth, int screenHeight) const {
  Mat4 vp = projectionMatrix(aspect(screenWidth, screenHeight)) * viewMatrix();
  float cx = vp.at(0, 0) * p.x + vp.at(0, 1) * p.y + vp.at(0, 2) * p.z + vp.at(0, 3);
  float cy = vp.at(1, 0) * p.x + vp.at(1, 1) * p.y + vp.at(1, 2) * p.z + vp.at(1, 3);
  float cw = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
  // Measured along the forward axis because clip w does not vary with depth under an orthographic
  // projection. With perspective, points behind the camera come out mirrored in x and y, so check
  // for a negative z first.
  float dist = Vec3::dot(p - transform().position(), transform().forward());
  if (std::fabs(cw) < kEpsilon) cw = kEpsilon;
  return {(cx / cw) * 0.5f + 0.5f, (cy / cw) * 0.5f + 0.5f, dist};
}

Camera* Camera::findMain(const World& world) {
  for (GameObject* g : world.findAllWithTag("MainCamera")) {
    for (Camera* c : g->getComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allEnabled(const World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.findObjectsOfType<Camera>(false))
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order the world returned them in.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace eng
