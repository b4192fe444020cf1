#pragma once
// The level-complete screen, a panel of the gameplay scene that the HUD switches on when a level is
// won. Progress is made the moment it comes up, before any button: the next level is unlocked and
// becomes the stored current level, so leaving by Home keeps it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Image;
}

class LevelComplete : public eng::Component {
 public:
  // The button rows with and without Next (the last level has no Next).
  eng::Ref<eng::GameObject> BtnsWithnext, BtnsWithoutNext;
  eng::Ref<eng::GameObject> waitHome;  // shown while the menu loads
  std::vector<eng::Ref<eng::GameObject>> BGsound;  // collected when the screen comes up
  eng::Ref<eng::GameObject> Head;  // the headline, shown once the overlay has faded in
  eng::Ref<eng::Image> Overlay;

  static void reflect(eng::TypeBuilder<LevelComplete>& t);
  void onActivate() override;
  void onDeactivate() override;

  void OnNextPressed();
  void OnRetryPressed();
  void OnHomePressed();
  void LoadGamePlay();
  void LoadMenu();

  // The last level that has a Next.
  static constexpr int kLastLevel = 15;
};
