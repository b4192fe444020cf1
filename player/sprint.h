#pragma once
// The sprint button and its energy bar.
//
// Held with energy left, the player runs straight ahead at 9; released, it walks on at 3. The bar
// moves once per physics step, each change landing 0.2 seconds after its step: down by 0.007 while
// sprinting, up by 0.005 otherwise, so its speed follows the physics step rate. When it runs empty
// the forced run ends but the speed, the "Sprint" camera state and the running sound stay until the
// button is released. A timed sprint (`PlayerSprint`) freezes the bar while it lasts.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/sound_manager.h"

namespace eng {
class Image;
class Animator;
}  // namespace eng
class Controller3DExample;

class Sprint : public eng::Component {
 public:
  float waitTime = 5.0f;
  float runningSpeed = 10.0f;
  float walkingSpeed = 3.0f;
  bool onSprint = false;
  eng::Ref<Controller3DExample> controller;
  eng::Ref<eng::Component> alert;  // not used
  eng::Ref<eng::Image> eneryFiller;
  eng::Ref<SoundManager> soundObject;
  eng::Ref<eng::Animator> cameraController;
  bool isSprintTutorial = false;

  static constexpr float kSprintSpeed = 9.0f;
  static constexpr float kReleasedSpeed = 3.0f;
  static constexpr float kDrainPerStep = 0.007f;
  static constexpr float kRefillPerStep = 0.005f;
  static constexpr float kBarDelay = 0.2f;

  static void reflect(eng::TypeBuilder<Sprint>& t);

  void onCreate() override;
  void onPhysicsStep() override;

  void onDown();
  void onUp();
  void PlayerSprint();
  void DisableTutorial() {}

 private:
  eng::Routine ChangeEnergy();
};
