/*
 * Drives four attention effects from the engine's activation, first-frame and per-frame hooks.
 * Three are routines that sleep between changes to an image; the fourth recomputes an outline
 * width each frame. Their settings are checked before a routine starts, so a rejected value leaves
 * the image as the level set it. Image references are tested again after the waits, since the
 * image can be destroyed while a routine sleeps.
 */
#include "levels/effects_images.h"

#include "engine/core/time.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "levels/kit_common.h"

void Blink::reflect(eng::TypeBuilder<Blink>& t) {
  t.field("One", &Blink::One).field("two", &Blink::two).field("speed", &Blink::speed);
}

void Blink::onActivate() {
  auto* image = gameObject().getComponent<eng::Image>();
  if (!image) {
    kit::authorError(*this, "no Image on its object to blink");
    return;
  }
  if (!kit::validDelay(*this, speed, "speed")) return;
  // Deactivation stops the routine; the next activation starts it again from `two`.
  startRoutine(blink(eng::Ref<eng::Image>(image)));
}

// Shows `two` first, and a full cycle lasts twice `speed`: 0.4 s at the default 0.2.
eng::Routine Blink::blink(eng::Ref<eng::Image> image) {
  while (image) {
    image->setSprite(two);
    co_await eng::wait(speed);
    if (!image) break;
    image->setSprite(One);
    co_await eng::wait(speed);
  }
}

void SwitchOnOff::reflect(eng::TypeBuilder<SwitchOnOff>& t) {
  t.field("speed", &SwitchOnOff::speed).field("obj", &SwitchOnOff::obj);
}

void SwitchOnOff::onFirstFrame() {
  if (!kit::need(*this, obj, "obj")) return;
  auto* image = obj->getComponent<eng::Image>();
  if (!image) {
    kit::authorError(*this, "'" + obj->name() + "' has no Image to switch on and off");
    return;
  }
  // A zero period would toggle every frame, which reads as a broken image rather than a flicker.
  if (speed <= 0) {
    kit::authorError(*this, "speed must be above 0 (" + eng::toText(speed) + "); the image stays as it is");
    return;
  }
  startRoutine(flick(eng::Ref<eng::Image>(image)));
}

eng::Routine SwitchOnOff::flick(eng::Ref<eng::Image> image) {
  for (;;) {
    // Waiting first keeps the image in its authored state for one whole period.
    co_await eng::wait(speed);
    if (!image) co_return;
    image->setEnabled(!image->enabled());
  }
}

void FadeInOut::reflect(eng::TypeBuilder<FadeInOut>& t) {
  t.field("flash", &FadeInOut::flash)
      .field("inc", &FadeInOut::inc)
      .field("startDelay", &FadeInOut::startDelay)
      .field("speed", &FadeInOut::speed)
      .field("Border", &FadeInOut::Border);
}

void FadeInOut::onFirstFrame() {
  if (!kit::need(*this, flash, "flash")) return;
  if (!kit::validDelay(*this, startDelay, "startDelay")) return;
  // At 0 the alpha would stay put and the fade-in loop would never end; a negative speed would
  // move it away from 1.
  if (speed <= 0) {
    kit::authorError(*this, "speed must be above 0 (" + eng::toText(speed) + "); no flash");
    return;
  }
  startRoutine(fade());
}

void FadeInOut::setAlpha() {
  // `inc` overshoots both ends, so it is clamped here: a step of 0.08 from 0.95 gives 1.03, drawn
  // as 1.
  if (eng::Image* f = flash.get()) f->setColor(eng::Color{1, 1, 1, eng::math::clamp01(inc)});
}

eng::Routine FadeInOut::fade() {
  co_await eng::wait(startDelay);
  kit::setActive(Border, true);
  while (inc < 1) {
    inc += time().deltaTime() * speed;
    setAlpha();
    co_await eng::nextFrame();
  }
  co_await eng::wait(0.4f);
  // Runs until `inc` is below 0, so the last colour set is fully transparent.
  while (inc >= 0) {
    inc -= time().deltaTime() * speed;
    setAlpha();
    co_await eng::nextFrame();
  }
}

void ChangeOutlineScript::reflect(eng::TypeBuilder<ChangeOutlineScript>& t) {
  t.field("shouldAnimate", &ChangeOutlineScript::shouldAnimate)
      .field("magnitude", &ChangeOutlineScript::magnitude)
      .field("speed", &ChangeOutlineScript::speed)
      .field("limit", &ChangeOutlineScript::limit);
}

void ChangeOutlineScript::onFirstFrame() {
  if (!gameObject().getComponent<eng::MeshRenderer>()) kit::authorError(*this, "no MeshRenderer on its object to outline");
}

// Folds the growing `magnitude` back into the range: with a limit of 0.1, 0.13 gives 0.07. A limit
// of 0 or less gives a flat 0.
float ChangeOutlineScript::outline() const { return limit > 0 ? eng::math::pingPong(magnitude, limit) : 0.0f; }

void ChangeOutlineScript::onFrame() {
  if (!shouldAnimate) return;
  auto* mesh = gameObject().getComponent<eng::MeshRenderer>();
  if (!mesh) return;
  // Only grows; outline() does the folding. One pulse out and back takes 2 * limit / speed, 1 s at
  // the defaults.
  magnitude += time().deltaTime() * speed;
  // Its own copy of the material: a shared one would pulse every object drawn with it.
  mesh->ownMaterial().setFloat("_Outline", outline());
}

GLOOM_COMPONENT(Blink, eng::Component);
GLOOM_COMPONENT(SwitchOnOff, eng::Component);
GLOOM_COMPONENT(FadeInOut, eng::Component);
GLOOM_COMPONENT(ChangeOutlineScript, eng::Component);
