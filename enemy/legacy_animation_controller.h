#pragma once
// Plays a list of clips one after another on a clip player, each after one length of the player's
// default clip; with isLoop the list starts over (one extra wait lies between the last and the first).

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {
class ClipPlayer;
}

class LegacyAnimationController : public eng::Component {
 public:
  bool isLoop = false;
  eng::Ref<eng::ClipPlayer> myAnim;
  std::vector<std::string> clips;  // clip names on myAnim
  int indexer = 0;

  static void reflect(eng::TypeBuilder<LegacyAnimationController>& t);
  void onFirstFrame() override;

 private:
  eng::Routine PlayClips();
  float defaultLength() const;
};
