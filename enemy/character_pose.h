#pragma once
// Poses a guard's or a walker's figure (the same rig as Gloomling's: "ArmL", "ArmR", "LegL", "LegR"
// under each look of `model`) after the secondary characters' states: standing, walking, running,
// sitting at work, laughing, talking, holding out a flower.

#include <string>

#include "enemy/gloomling_pose.h"

class CharacterPose : public GloomlingPose {
 public:
  static void reflect(eng::TypeBuilder<CharacterPose>&) {}
  static Pose characterPoseFor(const std::string& state, float t);
  void onLateFrame() override;
};
