#pragma once
// The hide state of the level (on the manager object, tag "Manager"): glides the camera rig into a
// hiding spot and back out, switches the hide button's picture, freezes and restores the player's
// movement and tells Gloomling's alert to stop or resume looking. Also keeps the door keys collected
// and shows the level number.
//
// Whether the player is hidden is AlertComponent::hidePlayer, which this component writes.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class SoundManager;

namespace eng {
class Text;
class Image;
}  // namespace eng

class GameManagerScript : public eng::Component {
 public:
  enum class GameState { HIDE = 0, UNHIDE = 1 };
  static constexpr float kSnapDistance = 0.3f;

  eng::Ref<eng::Text> levelShow;
  eng::Ref<eng::GameObject> player;
  eng::Ref<eng::GameObject> neighbor;
  eng::Ref<eng::GameObject> camObject;
  eng::Ref<eng::GameObject> HUD;
  GameState previousGameState = GameState::HIDE;
  GameState currentGameState = GameState::HIDE;
  eng::Vec3 previousPosition;
  eng::Vec3 previousLocalPosition{0, 2, 0};  // where the view sat on its parent before it went to hide
  bool clicked = false;
  eng::Vec3 movingPosition;
  std::string hide, unHide;  // sprites of the hide button
  eng::Ref<eng::Image> hideBtn;
  eng::Ref<eng::GameObject> joyStick;
  bool ActionCompleted = true;
  bool tutorialBasedHide = false;
  eng::Ref<eng::GameObject> HintMod;
  std::map<int, bool> DoorKeys{{0, true}};

  static void reflect(eng::TypeBuilder<GameManagerScript>& t);
  void onFirstFrame() override;
  void onFrame() override;

  void HidePlayer();
  void UnHideTutorial();
  void FinishLevel();
  void CinematicEnd();
  void GetPosition(float x, float y, float z) { movingPosition = {x, y, z}; }
  void AddKeyToInventory(int keyId);
  bool hasKey(int keyId) const { return DoorKeys.count(keyId) > 0; }
  void SetGameState(GameState s) {
    previousGameState = currentGameState;
    currentGameState = s;
  }
  void SetPreviousGameState(GameState s) { previousGameState = s; }
  GameState GetCurrentGameState() const { return currentGameState; }
  GameState GetPreviousGameState() const { return previousGameState; }
  void ChangeState(GameState s);
  void UNHIDE() { clicked = false; }
  void OpenDoor() {}

 private:
  void setButton(const std::string& sprite);
  void setJoystick(bool on);
  void lookForPlayer(bool on);
  void setMovementSpeed(float s);
  void setRigCollider(bool on);
  void logFlag();
  SoundManager* soundManager() const;
};

GLOOM_ENUM(GameManagerScript::GameState, "HIDE", "UNHIDE");
