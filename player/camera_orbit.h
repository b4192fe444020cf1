#pragma once
// An orbit camera around `target`: the held pointer turns it, the scroll wheel zooms, and moving
// with the keys swings it back behind the target. Runs after all per-frame work so the target has
// already moved.

#include "engine/core/component.h"
#include "engine/core/transform.h"

class CameraOrbit : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  float targetHeight = 1.7f;
  float distance = 10.0f;  // the starting distance
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  float yMinLimit = -80.0f;
  float yMaxLimit = 80.0f;
  float zoomRate = 40.0f;
  float rotationDampening = 3.0f;
  float zoomDampening = 5.0f;
  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  float correctedDistance = 0.0f;

  static void reflect(eng::TypeBuilder<CameraOrbit>& t);

  void onCreate() override;
  void onLateFrame() override;

  // Wraps once into -360..360, then clamps.
  static float ClampAngle(float angle, float min, float max);
};
