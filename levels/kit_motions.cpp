/*
 * Turns, moves and scales objects, either step by step each frame or through the tween system. The
 * tweened types keep their tween in the base class, whose onDeactivate kills it, so an override of
 * onDeactivate has to call the base one. TweenAnimationSwitch relies on that base too: it enables
 * or disables the motion without knowing its type.
 */
#include "levels/kit_motions.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "levels/kit_common.h"

namespace {
// KitLoop::none leaves the tween as it is. The same tween is returned so that calls can be
// chained.
eng::Tween& looped(eng::Tween& t, KitLoop l) {
  if (l == KitLoop::loop) t.loop(-1, eng::LoopMode::Restart);
  else if (l == KitLoop::pingPong) t.loop(-1, eng::LoopMode::PingPong);
  return t;
}
}  // namespace

void Rotate::reflect(eng::TypeBuilder<Rotate>& t) {
  t.field("rotateAngle", &Rotate::rotateAngle)
      .field("speed", &Rotate::speed)
      .field("isRandomizeSpeed", &Rotate::isRandomizeSpeed)
      .field("startSpeed", &Rotate::startSpeed)
      .method("SpeedChanger", &Rotate::SpeedChanger);
}
void Rotate::onFirstFrame() {
  // Replaces any startSpeed from scene data. SpeedChanger needs this fixed upper bound because it
  // overwrites speed; drawing from speed itself would make the range shrink with each draw.
  startSpeed = speed;
  if (isRandomizeSpeed) callLater("SpeedChanger", 2);
}
// Scaling by the frame time keeps the rate independent of the frame rate: 90 degrees at speed 2 is
// 180 degrees per second, or 3 degrees in a frame of 1/60 s.
void Rotate::onFrame() { transform().rotate(rotateAngle * (time().deltaTime() * speed)); }
void Rotate::SpeedChanger() {
  speed = eng::random().range(0.0f, startSpeed);
  callLater("SpeedChanger", 2);
}

void ContinuousRotation::onFirstFrame() {
  // 3600 degrees in 100 s is 36 degrees per second, one turn every 10 s. Linear easing keeps that
  // rate even from one loop to the next.
  tween_ = eng::tween::rotateBy(transform(), {0, -3600, 0}, 100);
  tween_.ease(eng::Ease::Linear).loop(-1, eng::LoopMode::Incremental);
}

void Spinner::onFirstFrame() {
  // 3600 degrees in 10 s is one full turn per second, ten times the rate of ContinuousRotation.
  tween_ = eng::tween::rotateBy(transform(), {0, 0, -3600}, 10);
  tween_.ease(eng::Ease::Linear).loop(-1, eng::LoopMode::Incremental);
}

void MoveTween::reflect(eng::TypeBuilder<MoveTween>& t) {
  t.field("StartPos", &MoveTween::StartPos)
      .field("EndPos", &MoveTween::EndPos)
      .field("time", &MoveTween::time)
      .field("EaseType", &MoveTween::EaseType)
      .field("loopType", &MoveTween::loopType);
}
void MoveTween::onActivate() {
  if (!kit::validDelay(*this, time, "time")) return;
  // EndPos is a position in the parent's space, not in the world's.
  tween_ = eng::tween::localMoveTo(transform(), EndPos, time);
  looped(tween_.ease(EaseType), loopType);
}

void ShakeTween::reflect(eng::TypeBuilder<ShakeTween>& t) {
  t.field("StartPos", &ShakeTween::StartPos).field("time", &ShakeTween::time).field("loopType", &ShakeTween::loopType);
}
void ShakeTween::onActivate() {
  if (!kit::validDelay(*this, time, "time")) return;
  tween_ = eng::tween::shakeScale(transform(), time, StartPos);
  looped(tween_, loopType);
}

void ScaleAnim::onActivate() {
  // The object's name picks the size, so renaming a "Play" button changes its pulse from 1.05 to
  // 1.2.
  const eng::Vec3 to = gameObject().name() == "Play" ? eng::Vec3{1.05f, 1.05f, 1} : eng::Vec3{1.2f, 1.2f, 1};
  tween_ = eng::tween::scaleTo(transform(), to, 0.4f);
  tween_.ease(eng::Ease::InOutSine).loop(-1, eng::LoopMode::PingPong);
}

void Scale::reflect(eng::TypeBuilder<Scale>& t) { t.field("btn", &Scale::btn); }
void Scale::onFirstFrame() {
  tween_ = eng::tween::scaleTo(transform(), {1.2f, 1.2f, 1}, 0.4f);
  tween_.loop(50, eng::LoopMode::PingPong).unscaled();
}
void Scale::onActivate() { kit::setActive(btn, true); }
void Scale::onDeactivate() {
  // This override hides the base version, which is what kills the tween.
  TweenAnimation::onDeactivate();
  kit::setActive(btn, false);
}

void MoveTowardsScript::reflect(eng::TypeBuilder<MoveTowardsScript>& t) {
  t.field("Positions", &MoveTowardsScript::Positions)
      .field("speed", &MoveTowardsScript::speed)
      .field("currentposition", &MoveTowardsScript::currentposition)
      .field("triggerName", &MoveTowardsScript::triggerName);
}
void MoveTowardsScript::onFrame() {
  const int n = static_cast<int>(Positions.size());
  if (n == 0) return;
  // Brings an index from scene data into range before it is used: with 3 points, both 5 and -1
  // become 0.
  if (currentposition < 0 || currentposition >= n) currentposition = 0;
  const eng::Transform* target = Positions[currentposition].get();
  if (!target) {
    // An unset point costs one frame and is then passed over; after the last point the index wraps
    // to 0.
    currentposition = (currentposition + 1) % n;
    return;
  }
  const eng::Vec3 here = transform().position(), there = target->position();
  const eng::Vec3 d = there - here;
  const float dist = d.length();
  const float step = speed * time().deltaTime();
  // Never steps past the point: with a step of 0.2, a distance of 1 is covered by a fifth, while a
  // distance of 0.15 lands on the point exactly. The test for 0 matters when speed is negative,
  // where the first test fails and the division would be by zero.
  transform().setPosition(dist <= step || dist == 0 ? there : here + d * (step / dist));
  // Measured after the move, so the next point is chosen in the frame of arrival.
  if ((there - transform().position()).length() < 0.001f) currentposition = (currentposition + 1) % n;
}
void MoveTowardsScript::onTriggerEnter(eng::Component&) {
  if (triggerName.empty()) return;
  if (auto* anim = getComponent<eng::Animator>()) anim->trigger(triggerName);
  else kit::authorError(*this, "no Animator for the trigger '" + triggerName + "'; step skipped");
}

void TweenAnimationSwitch::reflect(eng::TypeBuilder<TweenAnimationSwitch>& t) {
  t.field("obj", &TweenAnimationSwitch::obj)
      .method("objanimon", &TweenAnimationSwitch::objanimon)
      .method("objanimoff", &TweenAnimationSwitch::objanimoff);
}
void TweenAnimationSwitch::objanimon() { set(true); }
void TweenAnimationSwitch::objanimoff() { set(false); }
void TweenAnimationSwitch::set(bool on) {
  if (!kit::need(*this, obj, "obj")) return;
  // Rotate and MoveTowardsScript do not derive from TweenAnimation, so an object that has only
  // those ends in the error below.
  if (auto* a = obj.get()->getComponent<TweenAnimation>()) a->setEnabled(on);
  else kit::authorError(*this, "obj '" + obj.get()->name() + "' has no tweened motion; step skipped");
}

GLOOM_COMPONENT(Rotate, eng::Component);
GLOOM_COMPONENT(ContinuousRotation, eng::Component);
GLOOM_COMPONENT(Spinner, eng::Component);
GLOOM_COMPONENT(MoveTween, eng::Component);
GLOOM_COMPONENT(ShakeTween, eng::Component);
GLOOM_COMPONENT(ScaleAnim, eng::Component);
GLOOM_COMPONENT(Scale, eng::Component);
GLOOM_COMPONENT(MoveTowardsScript, eng::Component);
GLOOM_COMPONENT(TweenAnimationSwitch, eng::Component);
