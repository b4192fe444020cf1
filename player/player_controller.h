#pragma once
// The player's hub for the rest of the game: it freezes and restores the movement and look speeds,
// runs the tutorial volumes the player walks into, and guides the player to a hint position with
// an arrow that points along the navigation path.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"

class Controller3DExample;
class CameraFollowExample;
class HintManager;
class HUD;

class PlayerController : public eng::Component {
 public:
  eng::Ref<Controller3DExample> myController3D;
  eng::Ref<CameraFollowExample> myCameraFollowExample;
  eng::Ref<eng::GameObject> pointForMyRaycast;  // where interaction rays start
  eng::Ref<eng::GameObject> myCNControl;        // the movement joystick, shown and hidden by the HUD
  int hideTutorialValue = 0;
  eng::Ref<eng::GameObject> Hud;
  eng::Ref<eng::GameObject> playerCamObject;
  eng::Ref<eng::GameObject> enemy;
  bool HideTutorial = false;
  eng::Vec3 currentRotation;
  float myHorizontalRotationSpeed = 0.0f;
  float myVerticalRotationSpeed = 0.0f;
  float myMovementSpeed = 5.0f;
  eng::Ref<eng::GameObject> origin;  // carries the guidance arrow
  eng::Ref<eng::Transform> target;   // the current hint position
  eng::Ref<eng::GameObject> ArrowCam;
  eng::Ref<HintManager> hintManager;
  // The way from the arrow to the hint position, recomputed every half second while guiding.
  eng::NavPath path;

  static void reflect(eng::TypeBuilder<PlayerController>& t);

  void onCreate() override;
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void onDeactivate() override;

  void StopMovementAndRotation();
  void ResetMovementAndRotationSpeeds();
  void RedirectPlayerToHintPosition(eng::Transform* Pos);
  void OnInstructionUpdate();
  void EnableTutorialCollider();
  static float AngleInRad(eng::Vec2 a, eng::Vec2 b);

  bool isGuiding() const { return guiding_; }
  // Where the arrow points: the next turn of the last path that had one.
  eng::Vec3 nextTurn() const { return nextTurn_; }

 private:
  void redirectToObject(eng::GameObject* pos);
  HUD* hud() const;
  eng::Routine Guide();
  static std::string levelText();

  bool guiding_ = false;
  eng::Vec3 nextTurn_;
  eng::RoutineHandle guide_;
};
