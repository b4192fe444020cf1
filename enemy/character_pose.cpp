/*
 * Computes a pose from the animator's state name and time, and applies it late in each frame if an
 * animator is linked.
 */
#include "enemy/character_pose.h"

#include <cmath>

#include "engine/animation/animator.h"

namespace {
constexpr float kTau = 6.2831853f;
// Swings between -1 and 1 once per period: with period 0.4, t = 0.1 gives 1.
float wave(float t, float period) { return std::sin(t / period * kTau); }
}  // namespace

GloomlingPose::Pose CharacterPose::characterPoseFor(const std::string& s, float t) {
  if (s == "WALK") return poseFor("Walk", t);
  if (s == "RUN") return poseFor("Run", t);
  Pose p;
  const bool seated = s == "SIT" || s == "SIT_WORK" || s == "SIT_LAUGH" || s == "SIT_TALK";
  // Set first so that the branches below can add to it; laughing uses += to keep the seated drop
  // of 0.4.
  if (seated) {
    p.legL = p.legR = 90;
    p.lift = -0.4f;
  }
  if (s == "SIT_WORK") {
    p.armL = p.armR = 60 + wave(t, 0.4f) * 8;  // typing
    p.lean = 10;
  } else if (s == "SIT_LAUGH" || s == "STAND_LAUGHT") {
    p.armL = p.armR = 20;
    p.lean = -12 + wave(t, 0.3f) * 6;
    // The absolute value gives two small hops per period.
    p.lift += std::fabs(wave(t, 0.3f)) * 0.02f;
  } else if (s == "SIT_TALK") {
    p.armR = 50 + wave(t, 0.8f) * 25;
    p.armSpreadR = 20;
  } else if (s == "Take_Flower") {
    p.armR = 85;
    p.lean = 8;
  } else if (!seated) {  // IDLE
    p.lift = wave(t, 2.0f) * 0.02f;
    p.armSpreadL = p.armSpreadR = 5;
  }
  return p;
}

void CharacterPose::onLateFrame() {
  if (animator) applyPose(characterPoseFor(currentState(), currentStateTime()));
}

GLOOM_COMPONENT(CharacterPose, GloomlingPose);
