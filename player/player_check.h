#pragma once
// A hiding spot: offers the HUD's hide button while the player is inside and tells the hide state
// (GameManagerScript) where the camera goes.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

class PlayerCheck : public eng::Component {
 public:
  eng::Ref<eng::GameObject> hideBtn;
  eng::Ref<eng::Transform> hidePos;
  eng::Ref<eng::GameObject> TutorialPanel;

  static void reflect(eng::TypeBuilder<PlayerCheck>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  void ShowTutorialPanel();
  void HideTutorialPanel();
  void HideTutorialExit() { HideTutorialPanel(); }

 private:
  bool hideCheck = true;
  bool checker = false;
};
