#pragma once
// The menu scene's controller: the play button and the level screen, the level buttons, the waiting
// screen with the chosen level's story, the rate, privacy and settings popups, the maker's pages,
// and the back key (closes the level screen, or quits from the menu itself).

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class MainMenu : public eng::Component {
 public:
  eng::Ref<eng::GameObject> storyBoard, levelScreen, waitingBG, rateUsPopup, privacyPolicyPopup, settingPopup;
  eng::Ref<eng::Text> DescriptionText;  // on the waiting screen

  static void reflect(eng::TypeBuilder<MainMenu>& t);
  void onFirstFrame() override;
  void onFrame() override;

  void OnPlayButtonPressed();
  void LevelBackBtnPressed();
  // Starts level `index` unless it is still locked.
  void BtnPressed(int index);
  void ContinueStoryBoard();
  void LoadingAndDescription();
  void OpenRateUsPopUp();
  void OpenPrivacyPolicyPopUp();
  void OpenSettingPopUp();
  void RateUsButtonPressed();
  void PrivacyPolicyButtonPressed();
  void FaceBookButtonPressed();
  void TwitterButtonPressed();
};
