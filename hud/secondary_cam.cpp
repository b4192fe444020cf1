/*
 * Runs the second view's resize animation and the level countdown, which work independently.
 * resize() flips isExpanded and hands one of two rest states to Size(), which moves StartY, Width
 * and Height a little per frame and copies them into the camera's rect. Those fields outlive a
 * run, so the next one starts from the last rectangle. LevelTimer() lowers levelTime once a second
 * and ends in fail() unless the HUD reports a win.
 */
#include "hud/secondary_cam.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "enemy/neighbour_controller.h"
#include "hud/hud.h"

void SecondaryCam::reflect(eng::TypeBuilder<SecondaryCam>& b) {
  b.field("isExpanded", &SecondaryCam::isExpanded)
      .field("Cam", &SecondaryCam::Cam)
      .field("timer", &SecondaryCam::timer)
      .field("levelTime", &SecondaryCam::levelTime)
      .field("max", &SecondaryCam::max)
      .field("min", &SecondaryCam::min)
      .field("expand", &SecondaryCam::expand)
      .field("neighborController", &SecondaryCam::neighborController)
      .field("StartX", &SecondaryCam::StartX)
      .field("StartY", &SecondaryCam::StartY)
      .field("Width", &SecondaryCam::Width)
      .field("Height", &SecondaryCam::Height)
      .field("t", &SecondaryCam::t)
      .field("continueLoop", &SecondaryCam::continueLoop)
      .method("resize", &SecondaryCam::resize)
      .method("setLevelTimer", &SecondaryCam::setLevelTimer);
}

// The countdown starts only here, so a limit given to setLevelTimer() later alters a running count
// but does not start one.
void SecondaryCam::onActivate() {
  if (levelTime > 0) startRoutine(LevelTimer());
}

void SecondaryCam::setLevelTimer(int plevelTime) { levelTime = plevelTime; }

// A resize during an animation turns it round from wherever the view has got to.
void SecondaryCam::resize() {
  // A Size() run that has settled leaves this false, and the new loop would end before its first
  // step.
  continueLoop = true;
  if (isExpanded) {
    isExpanded = false;
    if (eng::Image* img = expand.get()) img->setSprite(min);
    // Both routines write the same rectangle, so neither may keep running beside the new one.
    stopRoutine(grow_);
    stopRoutine(shrink_);
    shrink_ = startRoutine(Size(kSmallY, kSmallSize, kSmallSize, false));
  } else {
    isExpanded = true;
    if (eng::Image* img = expand.get()) img->setSprite(max);
    stopRoutine(shrink_);
    stopRoutine(grow_);
    grow_ = startRoutine(Size(kLargeY, kLargeSize, kLargeSize, true));
  }
}

// Each frame the fraction grows while it is applied to the current size, so the approach speeds up
// and settles within a few seconds.
eng::Routine SecondaryCam::Size(float y, float w, float h, bool growing) {
  co_await eng::endOfFrame();
  t = 0;
  auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
  while (continueLoop) {
    eng::log::info(growing ? "maximize" : "minimize");
    // At 60 frames a second t is about 0.0083 on the first step, which takes a growing Width from
    // 0.3 to about 0.3017.
    t += 0.5f * time().deltaTime();
    StartY = lerp(StartY, y, t);
    Width = lerp(Width, w, t);
    Height = lerp(Height, h, t);
    if (eng::Camera* c = Cam.get()) c->rect = eng::Rect{0, StartY, Width, Height};
    co_await eng::endOfFrame();
    // Width alone can decide the end: the rest states differ by 0.2 in bottom, width and height
    // alike, so the three arrive together and then snap to exact values.
    if (std::fabs(Width - w) < 0.01f) {
      continueLoop = false;
      StartY = y;
      Width = w;
      Height = h;
      if (eng::Camera* c = Cam.get()) c->rect = eng::Rect{0, y, w, h};
    }
  }
}

eng::Routine SecondaryCam::LevelTimer() {
  co_await eng::wait(1);
  while (true) {
    if (levelTime <= 0) {
      // A win is looked up only once the count is used up; with no HUD in the scene the level
      // counts as not won.
      const eng::GameObject* hudObject = world().findWithTag("HUD");
      const HUD* hud = hudObject ? hudObject->getComponent<HUD>() : nullptr;
      if (!(hud && hud->isLevelWon)) fail();
      co_return;
    }
    // With levelTime 3 the label reads 2, 1 and 0 after two, three and four seconds, and the
    // failure follows the 0.
    --levelTime;
    co_await eng::wait(1);
    if (eng::Text* label = timer.get()) label->setText(std::to_string(levelTime));
  }
}

// The chaser turns to the player and runs the failure; a view without one fails through the HUD.
void SecondaryCam::fail() {
  NeighbourController* chaser = neighborController.get();
  if (!chaser) chaser = world().findObjectOfType<NeighbourController>();
  if (chaser) {
    chaser->onLevelFailed();
    return;
  }
  eng::log::error("SecondaryCam on \"" + gameObject().name() + "\": no neighborController; the level fails through the HUD");
  if (eng::GameObject* h = world().findWithTag("HUD"))
    if (auto* hud = h->getComponent<HUD>()) hud->LevelFailed(3);
}

GLOOM_COMPONENT(SecondaryCam, eng::Component);
