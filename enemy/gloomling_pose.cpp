/*
 * Turns the animator's current state and the time in it into limb and body angles and writes them
 * to the figure. onFirstFrame collects one Rig per child of the model; from then on onLateFrame
 * checks that a camera sees some renderer of the rigs, asks poseFor for a Pose and passes it to
 * applyPose. poseFor depends on its arguments alone, while the rigs hold the rest positions and
 * the last written rotations.
 */
#include "enemy/gloomling_pose.h"

#include <cmath>
#include <cstring>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"

namespace {
constexpr float kTau = 6.2831853f;
// A sine between -1 and 1 that repeats every `period` seconds: with period 1.0 it is 0 at t = 0, 1
// at 0.25 and -1 at 0.75.
float wave(float t, float period) { return std::sin(t / period * kTau); }
}  // namespace

void GloomlingPose::reflect(eng::TypeBuilder<GloomlingPose>& t) {
  t.field("animator", &GloomlingPose::animator).field("model", &GloomlingPose::model);
}

GloomlingPose::Pose GloomlingPose::poseFor(const std::string& s, float t) {
  Pose p;
  if (s == "Walk" || s == "SneakWalk" || s == "ZombieRunning") {
    // Each arm swings against the leg of its own side. A Walk at t = 0.25 gives w = 30: armL -30,
    // armR 30, legL 30, legR -30.
    const float w = wave(t, s == "ZombieRunning" ? 0.6f : 1.0f) * (s == "SneakWalk" ? 20 : 30);
    p.armL = -w;
    p.armR = w;
    p.legL = w;
    p.legR = -w;
    if (s == "SneakWalk") p.lift = -0.2f, p.lean = 20;
    // Replaces the arm swing set above, so it must stay after it.
    if (s == "ZombieRunning") p.armL = p.armR = 90;
  } else if (s == "Run" || s == "RunLeft" || s == "RunRight") {
    const float w = wave(t, 0.6f) * 55;
    p.armL = -w;
    p.armR = w;
    p.legL = w;
    p.legR = -w;
    p.lean = 15;
    p.yaw = s == "RunLeft" ? -35 : s == "RunRight" ? 35 : 0;
  } else if (s == "Scream") {
    p.armL = p.armR = 160;
    p.armSpreadL = p.armSpreadR = 25;
    p.lean = -15;
  } else if (s == "Attack") {
    p.armL = p.armR = 80 + wave(t, 0.5f) * 30;
    p.lean = 20;
  } else if (s == "Kick") {
    // The absolute value keeps the leg from swinging backwards and gives a kick every 0.4 s, half
    // the wave's period.
    p.legR = 80 * std::fabs(wave(t, 0.8f));
    p.lean = -10;
  } else if (s == "Crying") {
    p.armL = p.armR = 130;
    p.lean = 25;
    p.lift = wave(t, 0.5f) * 0.02f;
  } else if (s == "Dancing") {
    p.armSpreadL = p.armSpreadR = 80 + wave(t, 0.5f) * 40;
    p.lift = std::fabs(wave(t, 1.0f)) * 0.15f;
    p.yaw = t * 180;
  } else if (s == "Scared") {
    p.armL = p.armR = 120;
    p.lift = -0.25f;
    p.lean = -10;
  } else if (s == "BrushingTeeth") {
    p.armR = 120 + wave(t, 0.3f) * 10;
  } else if (s == "Cooking") {
    p.armL = p.armR = 60 + wave(t, 0.8f) * 15;
    p.lean = 10;
  } else if (s == "DeathByFire" || s == "GetHitAndCutDown") {
    // Falls over 1 s and stays down: 42.5 degrees at 0.5 s, 85 from 1 s on.
    p.lean = std::fmin(t / 1.0f, 1.0f) * 85;
    p.armSpreadL = p.armSpreadR = 60;
  } else if (s == "Swimming") {
    p.lift = -0.6f;
    p.armL = wave(t, 1.2f) * 150;
    p.armR = -wave(t, 1.2f) * 150;
  } else if (s == "JumpingIntoPool") {
    p.armL = p.armR = 170;
    // Half a sine over 1.2 s: up to 0.8 at 0.6 s, back near 0 at 1.2 s and held there.
    p.lift = std::sin(std::fmin(t / 1.2f, 1.0f) * 3.14159f) * 0.8f;
  } else if (s == "GettingOutOfPool") {
    p.lift = -0.6f + std::fmin(t / 1.5f, 1.0f) * 0.6f;
    p.armL = p.armR = 150;
  } else if (s == "ShakeTheLadder") {
    p.armL = p.armR = 100;
    p.lean = wave(t, 0.25f) * 10;
  } else if (s == "SuperMagic") {
    p.armL = p.armR = 150;
    p.armSpreadL = p.armSpreadR = 45;
    p.lift = 0.3f + wave(t, 1.0f) * 0.1f;
  } else {  // IDLE: breathing
    p.lift = wave(t, 2.0f) * 0.02f;
    p.armSpreadL = p.armSpreadR = 5;
  }
  return p;
}

void GloomlingPose::collect() {
  rigs_.clear();
  eng::GameObject* m = model.get();
  if (!m) return;
  for (eng::Transform* look : m->transform().children()) {
    Rig r;
    auto part = [&](const char* n) {
      eng::Transform* t = look->find(n);
      return t ? eng::Ref<eng::Transform>(*t) : eng::Ref<eng::Transform>();
    };
    r.armL = part("ArmL");
    r.armR = part("ArmR");
    r.legL = part("LegL");
    r.legR = part("LegR");
    r.body = eng::Ref<eng::Transform>(*look);
    // applyPose adds the lift to this position and not to the current one, so lifts do not pile up
    // from frame to frame.
    r.bodyRest = look->localPosition();
    for (eng::MeshRenderer* mr : look->gameObject().getComponentsInChildren<eng::MeshRenderer>(true))
      r.renderers.push_back(eng::Ref<eng::MeshRenderer>(*mr));
    rigs_.push_back(r);
  }
}

void GloomlingPose::onFirstFrame() { collect(); }

std::string GloomlingPose::currentState() const {
  const eng::Animator* a = animator.get();
  return a ? std::string(a->currentState()) : std::string();
}

float GloomlingPose::currentStateTime() const {
  const eng::Animator* a = animator.get();
  return a ? a->stateTime() : 0.0f;
}

// A figure no camera has in view is not posed: nobody would see its limbs move, and a house of
// Gloomlings out of view costs only their walking and looking. It is posed afresh, from the state it
// is in, as soon as any part of it comes into a camera's view.
bool GloomlingPose::inView() const {
  for (const Rig& r : rigs_)
    for (const auto& mr : r.renderers)
      if (const eng::MeshRenderer* m = mr.get(); m && m->seenByACamera()) return true;
  return false;
}

void GloomlingPose::onLateFrame() {
  if (!animator || !inView()) return;
  applyPose(poseFor(currentState(), currentStateTime()));
}

namespace {
template <class T>
bool sameBits(const T& a, const T& b) {
  // Exact bits, with no tolerance: the smallest change counts as different and is written.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void GloomlingPose::turn(eng::Transform* t, Written& w, eng::Vec3 euler) {
  if (!t) return;
  if (w.set && sameBits(w.euler, euler) && sameBits(w.rotation, t->localRotation())) return;
  t->setLocalEulerAngles(euler);
  // The rotation is read back from the transform, so the next comparison is against the very value
  // it returned.
  w = {euler, t->localRotation(), true};
}

void GloomlingPose::applyPose(const Pose& p) {
  for (Rig& r : rigs_) {
    eng::Transform* look = r.body.get();
    if (!look || !look->gameObject().activeSelf()) continue;
    const eng::Vec3 at = r.bodyRest + eng::Vec3{0, p.lift, 0};
    if (!sameBits(look->localPosition(), at)) look->setLocalPosition(at);
    turn(look, r.bodyWritten, {p.lean, p.yaw, 0});
    turn(r.armL.get(), r.armLWritten, {-p.armL, 0, -p.armSpreadL});
    // The z sign is opposite to the left arm's, so a positive spread moves both arms outwards.
    turn(r.armR.get(), r.armRWritten, {-p.armR, 0, p.armSpreadR});
    turn(r.legL.get(), r.legLWritten, {-p.legL, 0, 0});
    turn(r.legR.get(), r.legRWritten, {-p.legR, 0, 0});
  }
}

GLOOM_COMPONENT(GloomlingPose, eng::Component);
