#pragma once
// A canvas on a 1920 x 1080 screen (scale 1 unless a test changes it) and helpers to add widgets.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

struct UiFixture : ::testing::Test {
  eng::LogCapture log;
  eng::World world;
  eng::GameObject* canvasObj = nullptr;
  eng::Canvas* canvas = nullptr;
  eng::CanvasFit* scaler = nullptr;

  void SetUp() override {
    canvasObj = &world.createObject("Canvas");
    canvas = &canvasObj->addComponent<eng::Canvas>();
    scaler = &canvasObj->addComponent<eng::CanvasFit>();
  }
  eng::UiSystem& ui() { return eng::uiOf(world); }
  eng::InputState& input() { return eng::inputOf(world).state(); }

  // A widget object with a rectangle (anchored at one point unless anchorMax is given) and an image.
  eng::GameObject& widget(const char* name, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos = {},
                          eng::GameObject* parent = nullptr, bool image = true) {
    auto& g = world.createObject(name, &(parent ? parent : canvasObj)->transform());
    auto& r = g.addComponent<eng::UiRect>();
    r.setAnchors(anchor);
    r.size = size;
    r.setPosition(pos);
    if (image) g.addComponent<eng::Image>();
    return g;
  }
  eng::Rect rectOf(const eng::GameObject& g) { return ui().screenRectOf(g).value_or(eng::Rect{-1, -1, -1, -1}); }

  void tap(int finger, eng::Vec2 p) {
    input().pointerDown(finger, p);
    input().pointerUp(finger, p);
    world.step();
  }
};

inline void expectRect(eng::Rect a, eng::Rect b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.width, b.width, eps);
  EXPECT_NEAR(a.height, b.height, eps);
}
