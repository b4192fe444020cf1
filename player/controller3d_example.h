#pragma once
// The player's legs: turns the movement joystick into motion of the character mover, relative to
// where the main camera looks, turns the body ("Cocoon") towards the motion, and switches the
// walking sound and the camera's bobbing on and off.
//
// Any deflection of the stick moves at the full `movementSpeed`; the vertical part is a constant sink
// of 9.8 units per second (the mover keeps the player on the floor), applied even while the stick is
// ignored.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
class Joystick;
class CharacterMover;
class SoundSource;
}  // namespace eng

class Controller3DExample : public eng::Component {
 public:
  float ROTATE_SPEED = 2.0f;
  float movementSpeed = 5.0f;
  eng::Ref<eng::GameObject> Hud;
  eng::Ref<eng::Joystick> MovementJoystick;
  eng::Ref<eng::CharacterMover> _characterController;
  eng::Ref<eng::Transform> _mainCameraTransform;
  eng::Ref<eng::Transform> _transformCache;
  eng::Ref<eng::Transform> _playerTransform;
  eng::Ref<eng::GameObject> mainCamera;
  eng::Vec3 vel;
  bool isActive = true;
  eng::Ref<eng::SoundSource> breathing;
  bool isSprint = false;
  bool isRotateTutorial = false;
  eng::Vec3 movement;

  static void reflect(eng::TypeBuilder<Controller3DExample>& t);

  void onCreate() override;
  void onFrame() override;

  void StopMovement();
  void CommonMovementMethod(eng::Vec3 movement);
  void MoveWithEvent(eng::Vec2 inputMovement);
  void FaceDirection(eng::Vec3 direction);

 private:
  void setWalkingSound(bool on);
  void setBobbing(bool on);
  eng::Routine RotateTowards(eng::Vec3 direction);
  eng::RoutineHandle turn_;
};
