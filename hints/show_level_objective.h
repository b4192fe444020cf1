#pragma once
// The level's story text in a pop-up: typed out letter by letter when the level starts, with the
// level and the controls hidden and the player frozen meanwhile, and shown again (whole) from the
// HUD's objective button. It closes on the tap-anywhere button or by itself 2 seconds after the last
// letter.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace eng {
class Text;
}
class HUD;
class PlayerController;

class ShowLevelObjective : public eng::Component {
 public:
  eng::Ref<eng::Text> ObjText;
  eng::Ref<eng::GameObject> ObjPopUp;
  eng::Ref<eng::GameObject> level;
  eng::Ref<eng::GameObject> tapAnyWheretoPlayBtn;
  eng::Ref<HUD> mhud;

  static void reflect(eng::TypeBuilder<ShowLevelObjective>& t);
  void onActivate() override;
  void onFirstFrame() override;

  void ShowObjective();
  void DisableObjective();
  void EnableTapAnyWhereToPlay();
  void ResetPlayerSpeedRotation();

  const std::string& instruction() const { return Instruction; }
  bool typingDone() const { return typed_; }

 private:
  eng::Routine TypeText();
  eng::Routine ResetJoystick();
  void savePlayerSpeeds();
  void setEnemyEncounterTime();
  void showControls(bool on);

  std::string Instruction;
  float p_horizontal_R_Speed = 0, p_vertical_R_Speed = 0, p_Movement_Speed = 0;
  eng::Ref<PlayerController> player;
  int resetTries = 0;
  bool typed_ = false;
};
