// Camera geometry and the main-camera look-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off.
void expectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  eng::LogCapture log;
  eng::World world;
  EXPECT_EQ(eng::Camera::findMain(world), nullptr);
  // This camera stays enabled but untagged, so the look-up must return null rather than fall back
  // to it.
  auto& other = world.createObject("Other").addComponent<eng::Camera>();
  auto& g = world.createObject("Player Camera");
  g.setTag("MainCamera");
  auto& cam = g.addComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::findMain(world), &cam);
  cam.setEnabled(false);
  EXPECT_EQ(eng::Camera::findMain(world), nullptr);
  cam.setEnabled(true);
  // The camera itself is enabled again here, so only its inactive object can rule it out.
  g.setActive(false);
  EXPECT_EQ(eng::Camera::findMain(world), nullptr);
  EXPECT_EQ(eng::Camera::allEnabled(world), std::vector<eng::Camera*>{&other});
}

TEST(CameraTest, ScreenRaysAndViewportPointsAgree) {
  eng::LogCapture log;
  eng::World world;
  auto& g = world.createObject("Cam");
  g.transform().setPosition({1, 2, 3});
  g.transform().setEulerAngles({20, 30, 0});
  auto& cam = g.addComponent<eng::Camera>();
  const int W = 1280, H = 720;

  eng::Ray centre = cam.rayThroughPixel({W / 2.0f, H / 2.0f}, W, H);
  expectNear(centre.direction, g.transform().forward());
  // Rays start on the near plane, not at the eye, hence the offset along forward.
  expectNear(centre.origin, g.transform().position() + g.transform().forward() * cam.nearPlane, 1e-2f);

  // A point seen at a pixel lies on that pixel's ray; top-left pixels map to the top of the viewport.
  eng::Vec3 p = g.transform().position() + g.transform().rotation() * eng::Vec3{-2, 1, 8};
  eng::Vec3 vp = cam.viewportPointOf(p, W, H);
  EXPECT_LT(vp.x, 0.5f);
  EXPECT_GT(vp.y, 0.5f);
  // The z of a viewport point is the distance along the camera's forward axis: the local offset's
  // 8, not the length of {-2, 1, 8}.
  EXPECT_NEAR(vp.z, 8, 1e-3f);
  // Viewport y grows upwards and pixel y downwards, so y is flipped before scaling.
  eng::Ray r = cam.rayThroughPixel({vp.x * W, (1 - vp.y) * H}, W, H);
  eng::Vec3 toP = (p - r.origin).normalized();
  expectNear(toP, r.direction, 1e-3f);

  // With a picture-in-picture rectangle the same maths applies inside it.
  cam.rect = {0, 0.5f, 0.5f, 0.5f};
  EXPECT_FLOAT_EQ(cam.aspect(W, H), 640.0f / 360.0f);
  // The rectangle's y of 0.5 counts from the bottom, so it covers pixels 0 to 640 across and 0 to
  // 360 down, with its centre at (320, 180).
  eng::Ray pip = cam.rayThroughPixel({320, 180}, W, H);
  expectNear(pip.direction, g.transform().forward());
}

}  // namespace
