#pragma once
// The menu's story board: pages side by side in a scrolled strip, with an indicator button per page,
// next and previous jumps (by swipe or arrow), and an optional automatic advance.
//
// Pages are copies of `DummyImage` under `Scroll_Rect`, named "1".."Pages", each showing its entry
// of `StoryImages` (a random colour while testing); indicators are copies of `DummyToggleButton`
// under `Button_Rect`, listed in reverse page order and laid out left to right by page. The UI does
// not clip, so only the page on show (and, while scrolling, the one coming) is active.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class UiRect;
}

class Paging : public eng::Component {
 public:
  float MoveTime = 100;
  bool isTesting = false;
  bool Auto_Play = false;
  bool Auto_Replay = false;
  float AutoPlayDelay = 4;
  int Pages = 0;
  std::vector<std::string> StoryImages;
  // The words on each page, for pages drawn with a caption (the page's first text label).
  std::vector<std::string> StoryTexts;
  eng::Ref<eng::GameObject> story;
  eng::Ref<eng::GameObject> DummyImage, DummyToggleButton;
  eng::Ref<eng::UiRect> PageWith;
  eng::Ref<eng::GameObject> Scroll_Rect, Button_Rect;
  int CurrentPage = 0;
  float savedDelay = 0;
  std::vector<eng::Ref<eng::GameObject>> pageImages, indicatorButtons;

  static void reflect(eng::TypeBuilder<Paging>& t);
  void onFirstFrame() override;

  void JumpToNextPage();
  void JumpToPreviousPage();
  // Jumps to the page an indicator named "1".."Pages" stands for.
  void SetButtons(const std::string& name);
  void OnCancelBtn();
  void StartAutoPlay();

  float pageWidth() const;
  // The strip's position for a page: pages lie left to right, page 0 at 0.
  float positionOf(int page) const { return -pageWidth() * static_cast<float>(page); }
  float contentPosition() const;

 private:
  void place(int page);
  void showIndicator(int page);
  void showPages(int page, int coming = -1);
  eng::Routine scrollTo(int page);
  eng::Routine autoAdvance();
};
