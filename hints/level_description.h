#pragma once
// The loading screen's story text: the text of the level about to be played.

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
