#pragma once
// A description panel during play: the level's story text, with the game paused until its continue
// button.

#include "engine/core/component.h"

namespace eng {
class Text;
}

class RetainDescription : public eng::Component {
 public:
  eng::Ref<eng::Text> DescriptionText;

  static void reflect(eng::TypeBuilder<RetainDescription>& t);
  void onActivate() override;
  void onFirstFrame() override;
  void ContinueBtnPressed();
};
