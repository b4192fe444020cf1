#pragma once
// A follow camera that keeps a clear view of `player`: each physics step it looks for the first of
// five positions, from behind the player up to straight above it, from which nothing blocks the
// view, and glides there while turning towards the player.

#include "engine/core/component.h"
#include "engine/core/transform.h"

class CameraMovement : public eng::Component {
 public:
  float smooth = 1.5f;
  eng::Ref<eng::Transform> player;
  eng::Vec3 relCameraPos;  // offset from the player, set in scene data
  float relCameraPosMag = 0.0f;
  eng::Vec3 newPos;

  static void reflect(eng::TypeBuilder<CameraMovement>& t);

  void onCreate() override;
  void onPhysicsStep() override;

 private:
  bool ViewingPosCheck(eng::Vec3 checkPos);
  void SmoothLookAt();
};
