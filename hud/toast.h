#pragma once
// A short message that shows at full opacity and disappears after a delay. The toast created last
// is `current`, so any part of the game can say something without a reference of its own.

#include <string>

#include "engine/core/component.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

class Toast : public eng::Component {
 public:
  eng::Ref<eng::Text> toast_Text;            // the first text label among its children
  eng::Ref<eng::CanvasGroup> canvasGroup;    // the first canvas group among its children
  static inline eng::Ref<Toast> current;

  static void reflect(eng::TypeBuilder<Toast>& t);
  void onCreate() override;

  // Shows `message`; a second Show before the first hides starts the delay again.
  void Show(const std::string& message, float hideDelay);
  void Hide();

  // Shows the message through the current toast, if there is one.
  static bool showCurrent(const std::string& message, float hideDelay);
  static constexpr float kDefaultDelay = 2;

 private:
  void showByName(const std::string& message) { Show(message, kDefaultDelay); }
};
