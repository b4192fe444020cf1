#pragma once
// Poses Gloomling's figure of primitive shapes after the state its animation state machine is in:
// the limbs ("ArmL", "ArmR", "LegL", "LegR") and the body of each look under `model` swing, rise or
// fold so that every state reads as its own pose or motion (a walk cycle, a run, a scream with the
// arms up, a kick, a dance, a crouch, ...).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
class Animator;
class MeshRenderer;
}

class GloomlingPose : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::GameObject> model;

  static void reflect(eng::TypeBuilder<GloomlingPose>& t);
  void onFirstFrame() override;
  void onLateFrame() override;

  // The limb angles (degrees about x, forward swing positive) and the body's lift and lean for a
  // state at a time into it; public so that tests can tell the poses apart.
  struct Pose {
    float armL = 0, armR = 0, legL = 0, legR = 0;
    float armSpreadL = 0, armSpreadR = 0;  // about z, outwards
    float lift = 0, lean = 0, yaw = 0;
  };
  static Pose poseFor(const std::string& state, float t);

 protected:
  // Writes a pose onto every look's rig; the state machine's current state and time in it.
  void applyPose(const Pose& p);
  std::string currentState() const;
  float currentStateTime() const;

 private:
  // What was last written to a part, so that a part whose angles have not changed (and which
  // nobody else turned since) is left alone: an unchanged write would still mark the whole
  // figure below it as moved.
  struct Written {
    eng::Vec3 euler;
    eng::Quat rotation;
    bool set = false;
  };
  struct Rig {
    eng::Ref<eng::Transform> armL, armR, legL, legR, body;
    eng::Vec3 bodyRest;
    Written armLWritten, armRWritten, legLWritten, legRWritten, bodyWritten;
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;  // what a camera could see of this look
  };
  bool inView() const;
  static void turn(eng::Transform* t, Written& w, eng::Vec3 euler);
  void collect();
  std::vector<Rig> rigs_;
};
