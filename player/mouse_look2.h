#pragma once
// A pointer-driven look: while the primary pointer is held off the interface, its motion turns the
// object (yaw, pitch, or both).

#include "engine/core/component.h"

class MouseLook2 : public eng::Component {
 public:
  enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 5.0f;
  float sensitivityY = 5.0f;
  float minimumX = -360.0f;
  float maximumX = 360.0f;  // kept for scene data; yaw is never limited
  float minimumY = -60.0f;
  float maximumY = 60.0f;
  float rotationY = 0.0f;  // accumulated pitch, positive looks up

  static void reflect(eng::TypeBuilder<MouseLook2>& t);

  void onCreate() override;
  void onFrame() override;
};

GLOOM_ENUM(MouseLook2::RotationAxes, "MouseXAndY", "MouseX", "MouseY");
