/*
 * Builds a strip of story pages and a row of indicator buttons from two templates, then moves the
 * strip sideways so that one page shows at a time. Jumps place the strip at once, while the
 * automatic advance runs as a routine that counts down and scrolls. Both work on the same
 * CurrentPage and AutoPlayDelay, and each move ends by bringing strip position, lit indicator and
 * active pages into line. The copies are made on the first frame, so the number of pages is
 * settled by then.
 */
#include "hud/paging.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

GLOOM_COMPONENT(Paging, eng::Component);

void Paging::reflect(eng::TypeBuilder<Paging>& t) {
  t.field("MoveTime", &Paging::MoveTime)
      .field("isTesting", &Paging::isTesting)
      .field("Auto_Play", &Paging::Auto_Play)
      .field("Auto_Replay", &Paging::Auto_Replay)
      .field("AutoPlayDelay", &Paging::AutoPlayDelay)
      .field("Pages", &Paging::Pages)
      .field("StoryImages", &Paging::StoryImages)
      .field("StoryTexts", &Paging::StoryTexts)
      .field("story", &Paging::story)
      .field("DummyImage", &Paging::DummyImage)
      .field("DummyToggleButton", &Paging::DummyToggleButton)
      .field("PageWith", &Paging::PageWith)
      .field("Scroll_Rect", &Paging::Scroll_Rect)
      .field("Button_Rect", &Paging::Button_Rect)
      .field("CurrentPage", &Paging::CurrentPage)
      .method("JumpToNextPage", &Paging::JumpToNextPage)
      .method("JumpToPreviousPage", &Paging::JumpToPreviousPage)
      .method("SetButtons", &Paging::SetButtons)
      .method("OnCancelBtn", &Paging::OnCancelBtn)
      .method("StartAutoPlay", &Paging::StartAutoPlay);
}

// Without a PageWith the width is 0 and each page's position collapses to 0, which is why scrollTo
// guards its division.
float Paging::pageWidth() const {
  const eng::UiRect* r = PageWith.get();
  return r ? r->size.x : 0;
}

float Paging::contentPosition() const {
  const eng::GameObject* c = Scroll_Rect.get();
  return c ? c->transform().localPosition().x : 0;
}

void Paging::place(int page) {
  if (eng::GameObject* c = Scroll_Rect.get()) {
    eng::Vec3 p = c->transform().localPosition();
    p.x = positionOf(page);
    c->transform().setLocalPosition(p);
  }
}

void Paging::onFirstFrame() {
  CurrentPage = 0;
  // AutoPlayDelay itself is counted down, so the configured value is kept here to refill it.
  savedDelay = AutoPlayDelay;
  const float w = pageWidth();
  eng::GameObject* content = Scroll_Rect.get();
  if (content)
    if (auto* r = content->getComponent<eng::UiRect>()) r->size.x = w * static_cast<float>(Pages);
  for (int i = 0; i < Pages; ++i) {
    if (const eng::GameObject* tpl = DummyImage.get(); tpl && content) {
      eng::GameObject& page = world().instantiate(*tpl, &content->transform());
      page.setName(std::to_string(i + 1));
      page.setActive(true);
      page.transform().setLocalPosition({w * static_cast<float>(i), 0, 0});
      if (auto* img = page.getComponent<eng::Image>()) {
        if (isTesting)
          img->setColor({eng::random().range(0.0f, 1.0f), eng::random().range(0.0f, 1.0f), eng::random().range(0.0f, 1.0f), 1});
        else if (i < static_cast<int>(StoryImages.size()))
          img->setSprite(StoryImages[static_cast<size_t>(i)]);
      }
      // Pages beyond the end of StoryTexts keep the template's caption, just as those beyond
      // StoryImages keep its sprite.
      if (i < static_cast<int>(StoryTexts.size()))
        if (auto* caption = page.getComponentInChildren<eng::Text>(true)) caption->setText(StoryTexts[static_cast<size_t>(i)]);
      pageImages.emplace_back(page);
    }
    if (const eng::GameObject* tpl = DummyToggleButton.get(); tpl && Button_Rect) {
      eng::GameObject& b = world().instantiate(*tpl, &Button_Rect->transform());
      // Listed in reverse page order: the first one made stands for the last page.
      b.setName(std::to_string(Pages - i));
      b.setActive(true);
      const auto* r = b.getComponent<eng::UiRect>();
      // Centres the row on its parent. With 3 pages and a 60 wide button the spacing is 90: the
      // first copy, named "3", lands at 90, the next at 0 and the last, named "1", at -90.
      const float spacing = (r ? r->size.x : 60) * 1.5f;
      b.transform().setLocalPosition({spacing * (static_cast<float>(Pages - 1 - i) - (Pages - 1) / 2.0f), 0, 0});
      indicatorButtons.emplace_back(b);
    }
  }
  place(0);
  showIndicator(0);
  showPages(0);
  if (Auto_Play) StartAutoPlay();
}

// The default -1 for coming matches no index, leaving just the one page active.
void Paging::showPages(int page, int coming) {
  for (int i = 0; i < static_cast<int>(pageImages.size()); ++i)
    if (eng::GameObject* p = pageImages[static_cast<size_t>(i)].get()) p->setActive(i == page || i == coming);
}

void Paging::showIndicator(int page) {
  // Indicators are listed in reverse page order.
  const int selected = Pages - 1 - page;
  // With 3 pages, page 0 lights index 2, the last copy made. Only alpha changes, so the buttons
  // keep their own colour.
  for (int i = 0; i < static_cast<int>(indicatorButtons.size()); ++i)
    if (eng::GameObject* b = indicatorButtons[static_cast<size_t>(i)].get())
      if (auto* img = b->getComponent<eng::Image>()) img->color.a = i == selected ? 1.0f : 0.35f;
}

void Paging::JumpToNextPage() {
  if (Pages <= 0) return;
  // Wraps from the last page to the first, whereas JumpToPreviousPage stops at page 0.
  CurrentPage = CurrentPage >= Pages - 1 ? 0 : CurrentPage + 1;
  // Refills the countdown, so a running automatic advance gives the chosen page its full time.
  AutoPlayDelay = savedDelay;
  place(CurrentPage);
  showIndicator(CurrentPage);
  showPages(CurrentPage);
}

void Paging::JumpToPreviousPage() {
  if (CurrentPage > 0) --CurrentPage;
  AutoPlayDelay = savedDelay;
  place(CurrentPage);
  showIndicator(CurrentPage);
  showPages(CurrentPage);
}

void Paging::SetButtons(const std::string& name) {
  int number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be a number in range: "2x" fails because parsing stops before its end, and
  // an empty name fails outright.
  if (ec != std::errc() || end != name.data() + name.size() || number < 1 || number > Pages) {
    eng::log::error("Paging.SetButtons on \"" + gameObject().name() + "\": \"" + name +
                    "\" names no page (1.." + std::to_string(Pages) + ")");
    return;
  }
  // A scroll still under way would otherwise go on dragging the strip away from the chosen page.
  stopAllRoutines();
  CurrentPage = number - 1;
  place(CurrentPage);
  showIndicator(CurrentPage);
  showPages(CurrentPage);
  if (Auto_Replay) StartAutoPlay();
}

void Paging::OnCancelBtn() {
  if (eng::GameObject* s = story.get()) world().destroy(*s);
}

void Paging::StartAutoPlay() {
  // Two routines at once would both count down AutoPlayDelay and advance CurrentPage.
  stopAllRoutines();
  startRoutine(autoAdvance());
}

eng::Routine Paging::scrollTo(int page) {
  eng::GameObject* c = Scroll_Rect.get();
  if (!c) co_return;
  const float target = positionOf(page);
  // Rounds the strip's position to the nearest page: at -800 with a width of 800 this is 1.5, cut
  // to 1. That page stays active beside the coming one during the movement.
  const int from = static_cast<int>(-contentPosition() / (pageWidth() > 0 ? pageWidth() : 1) + 0.5f);
  showPages(from, page);
  // Moves left only; for a target further right the loop is skipped and place jumps there. Steps
  // of 100 may overshoot: with a width of 1280, going from page 0 to page 1 stops at -1300 and
  // place then sets -1280.
  while (c->transform().localPosition().x > target + 1) {
    eng::Vec3 p = c->transform().localPosition();
    p.x -= 100;
    c->transform().setLocalPosition(p);
    co_await eng::wait(MoveTime / 10000);
  }
  place(page);
  showIndicator(page);
  showPages(page);
}

eng::Routine Paging::autoAdvance() {
  co_await scrollTo(CurrentPage);
  while (CurrentPage < Pages) {
    co_await eng::wait(1);
    // Counts in steps of one second, so a delay of 4 turns the page on the fourth pass.
    AutoPlayDelay -= 1;
    if (AutoPlayDelay > 0) continue;
    AutoPlayDelay = savedDelay;
    ++CurrentPage;
    if (CurrentPage >= Pages - 1) Auto_Play = false;
    // The last page also gets its full delay; then the index is pulled back into range and the
    // routine ends there without wrapping.
    if (CurrentPage >= Pages) {
      CurrentPage = Pages - 1;
      break;
    }
    co_await scrollTo(CurrentPage);
  }
}
