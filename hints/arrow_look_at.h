#pragma once
// The guidance arrow: each frame it faces the point it is given (the next turn of the path to the
// current hint's position) and keeps only its yaw. More of the guidance indicators come with them.

#include "engine/core/component.h"
#include "engine/core/math.h"

class ArrowLookAt : public eng::Component {
 public:
  eng::Vec3 mTarget;     // the point to face; written by the player's guidance
  eng::Vec3 eularAngles; // not read

  static void reflect(eng::TypeBuilder<ArrowLookAt>& t);
  void onFrame() override;
};
