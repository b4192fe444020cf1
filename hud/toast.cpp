/*
 * Shows a message by raising a canvas group's opacity to 1 and hides it by a delayed call that
 * sets it to 0. The object itself stays active throughout, and showCurrent() reaches whichever
 * toast registered itself last.
 */
#include "hud/toast.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

GLOOM_COMPONENT(Toast, eng::Component);

void Toast::reflect(eng::TypeBuilder<Toast>& t) {
  t.field("toast_Text", &Toast::toast_Text)
      .field("canvasGroup", &Toast::canvasGroup)
      .method("Show", &Toast::showByName)
      .method("Hide", &Toast::Hide);
}

void Toast::onCreate() {
  current = eng::Ref<Toast>(this);
  if (!toast_Text) toast_Text = eng::Ref<eng::Text>(gameObject().getComponentInChildren<eng::Text>(true));
  if (!canvasGroup) canvasGroup = eng::Ref<eng::CanvasGroup>(gameObject().getComponentInChildren<eng::CanvasGroup>(true));
  if (eng::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
}

void Toast::Show(const std::string& message, float hideDelay) {
  if (eng::Text* t = toast_Text.get()) t->setText(message);
  if (eng::CanvasGroup* g = canvasGroup.get()) g->setAlpha(1);
  // An earlier message's pending hide would otherwise remove this one too soon.
  cancelCalls("Hide");
  callLater(&Toast::Hide, hideDelay);
}

void Toast::Hide() {
  if (eng::CanvasGroup* g = canvasGroup.get()) g->setAlpha(0);
}

bool Toast::showCurrent(const std::string& message, float hideDelay) {
  Toast* t = current.get();
  if (t) t->Show(message, hideDelay);
  return t != nullptr;
}
