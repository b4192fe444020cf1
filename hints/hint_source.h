#pragma once
// The free-hint offer: a pop-up that pauses the game and offers one hint for watching a video. A
// video watched to the end adds one to the stored hint count, marks a free hint as waiting, and stores
// when the next offer is due.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}
class HintManager;

class HintSource : public eng::Component {
 public:
  eng::Ref<eng::GameObject> freeHintPopup, ShowLevelObject;
  eng::Ref<eng::GameObject> freeHintUI, noFreeHintInfo, FreeHintTutorial, Pointer;  // not read
  eng::Ref<HintManager> hintManager;
  eng::Ref<eng::Text> FreeHintTutorialText;

  static void reflect(eng::TypeBuilder<HintSource>& t);

  void ShowFreeHintPopup();
  void HidePanel();
  // The offer's watch button: the game runs again while the video plays.
  void ShowVideoAdForHint();
  void CompleteMethod(bool completed, const std::string& advertiser);
  void FreeHintOnAdClosed();
  void ShowRewardedAd() {}

 private:
  bool HintTutorialShown = false;  // nothing sets it
};
