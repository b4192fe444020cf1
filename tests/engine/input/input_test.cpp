#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"

namespace {

TEST(InputStateTest, FedInputAppearsAtTheNextFrameWithItsEdges) {
  eng::InputState in;
  in.keyDown("Space");
  in.pressBack();  // down and up between two frames
  EXPECT_FALSE(in.key("Space"));  // nothing before the frame starts
  in.beginFrame();
  EXPECT_TRUE(in.key("Space"));
  EXPECT_TRUE(in.keyWentDown("Space"));
  EXPECT_TRUE(in.backWentDown());
  EXPECT_FALSE(in.key("Back"));
  EXPECT_TRUE(in.keyWentUp("Back"));
  in.keyDown("Space");  // auto-repeat of a held key is not a new press
  in.beginFrame();
  EXPECT_TRUE(in.key("Space"));
  EXPECT_FALSE(in.keyWentDown("Space"));
  EXPECT_FALSE(in.backWentDown());
  in.keyUp("Space");
  in.beginFrame();
  EXPECT_FALSE(in.key("Space"));
  EXPECT_TRUE(in.keyWentUp("Space"));
}

TEST(InputStateTest, PointersTrackSeveralFingersAndAxesResetEachFrame) {
  eng::InputState in;
  in.pointerDown(0, {100, 100});
  in.pointerDown(1, {900, 500});
  in.addPointerAxes({3, -2});
  in.addScroll({0, 1});
  in.beginFrame();
  ASSERT_EQ(in.pointers().size(), 2u);
  EXPECT_TRUE(in.pointer(1)->wentDown);
  EXPECT_EQ(in.axis("PointerX"), 3);
  EXPECT_EQ(in.axis("PointerY"), -2);
  EXPECT_EQ(in.axis("Scroll"), 1);

  in.pointerMove(0, {110, 120});
  in.pointerMove(0, {115, 125});
  in.pointerUp(1, {905, 500});
  in.pointerMove(7, {1, 1});  // a pointer that is not down: no event
  in.beginFrame();
  EXPECT_EQ(in.axis("PointerX"), 0);
  const eng::PointerState* p0 = in.pointer(0);
  ASSERT_NE(p0, nullptr);
  EXPECT_FALSE(p0->wentDown);
  EXPECT_EQ(p0->delta, (eng::Vec2{15, 25}));
  EXPECT_EQ(p0->downPosition, (eng::Vec2{100, 100}));
  EXPECT_TRUE(in.pointer(1)->wentUp);
  EXPECT_FALSE(in.pointer(1)->held);
  ASSERT_EQ(in.events().size(), 3u);
  EXPECT_EQ(in.events()[2].phase, eng::PointerPhase::Up);
  EXPECT_EQ(in.events()[0].delta, (eng::Vec2{10, 20}));

  in.beginFrame();  // a pointer that went up is gone the frame after
  EXPECT_EQ(in.pointers().size(), 1u);
  EXPECT_EQ(in.pointer(1), nullptr);
}

class Wall : public eng::PointerConsumer {
 public:
  float rightOf = 500;  // takes pointers right of this x
  bool consumePointer(eng::World&, const eng::PointerEvent& e) override {
    seen.push_back(e.phase);
    return e.position.x > rightOf;
  }
  std::vector<eng::PointerPhase> seen;
};

TEST(InputSystemTest, ConsumersSeeEventsFirstAndTheRestAreTapsOnTheWorld) {
  eng::World world;
  auto& input = world.getOrAddSystem<eng::InputSystem>();
  Wall wall;
  input.addConsumer(&wall);
  std::vector<eng::Vec2> taps;
  input.setTapHandler([&](eng::World&, const eng::PointerEvent& e) { taps.push_back(e.position); });
  input.state().pointerDown(0, {800, 10});  // on the "UI"
  input.state().pointerDown(1, {100, 10});  // on the world
  world.step();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], (eng::Vec2{100, 10}));
  EXPECT_TRUE(input.state().pointer(0)->overUi);
  EXPECT_FALSE(input.state().pointer(1)->overUi);
  EXPECT_EQ(wall.seen.size(), 2u);
  input.ensureFrame(world);  // a second call in the same frame changes nothing
  EXPECT_EQ(wall.seen.size(), 2u);
  input.removeConsumer(&wall);
  input.state().pointerUp(0, {800, 10});
  world.step();
  EXPECT_EQ(wall.seen.size(), 2u);
}

}  // namespace
