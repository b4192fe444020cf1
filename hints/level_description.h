#pragma once
// The level's story text outside the pop-up: on the loading screen (the level about to be played)
// and on a description panel during play that pauses the game until its continue button.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
}

class LevelDescription : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Continue, loadImg;  // not read
  eng::Ref<eng::Text> DescriptionText;
  bool loaded = false;  // not read

  static void reflect(eng::TypeBuilder<LevelDescription>& t);
  void onActivate() override;
};

class RetainDescription : public eng::Component {
 public:
  eng::Ref<eng::Text> DescriptionText;

  static void reflect(eng::TypeBuilder<RetainDescription>& t);
  void onActivate() override;
  void onFirstFrame() override;
  void ContinueBtnPressed();
};
