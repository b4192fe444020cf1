// Objects that act each time they come into a camera's view: the action runs before the target
// comes on, the target comes on at the end of that frame, and a return to the view acts again.

#include <gtest/gtest.h>

#include "enemy/action_on_visible.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

class CountingSight : public ActionOnVisible {
 public:
  int actions = 0;
  bool targetWasOn = false;
  void PerformAction() override {
    ++actions;
    targetWasOn = target && target->activeSelf();
  }
};

TEST(ActionOnVisibleTest, ActsOnEveryComingIntoViewBeforeItsTargetComesOn) {
  eng::LogCapture log;
  eng::World world;
  auto& camObj = world.createObject("Cam");
  camObj.setTag("MainCamera");
  camObj.addComponent<eng::Camera>().farPlane = 50;
  auto& thing = world.createObject("Painting");
  thing.transform().setPosition({0, 0, -5});  // behind the camera
  thing.addComponent<eng::MeshRenderer>();
  auto& target = world.createObject("Whisper");
  target.setActive(false);
  auto& sight = thing.addComponent<CountingSight>();
  sight.shouldEnableTarget = true;
  sight.target = &target;
  world.runFrames(2, 1.0f / 60);
  EXPECT_EQ(sight.actions, 0);

  thing.transform().setPosition({0, 0, 5});
  world.runFrames(1, 1.0f / 60);
  EXPECT_EQ(sight.actions, 1);
  EXPECT_FALSE(sight.targetWasOn) << "the action runs first";
  EXPECT_TRUE(target.activeSelf()) << "on by the end of that frame";

  target.setActive(false);
  world.runFrames(3, 1.0f / 60);
  EXPECT_EQ(sight.actions, 1) << "staying in view is not a new sighting";
  thing.transform().setPosition({0, 0, -5});
  world.runFrames(2, 1.0f / 60);
  thing.transform().setPosition({0, 0, 5});
  world.runFrames(1, 1.0f / 60);
  EXPECT_EQ(sight.actions, 2) << "back in view: it acts again";
  EXPECT_TRUE(target.activeSelf());

  sight.shouldEnableTarget = false;
  target.setActive(false);
  thing.transform().setPosition({0, 0, -5});
  world.runFrames(2, 1.0f / 60);
  thing.transform().setPosition({0, 0, 5});
  world.runFrames(2, 1.0f / 60);
  EXPECT_EQ(sight.actions, 3);
  EXPECT_FALSE(target.activeSelf());
}

}  // namespace
