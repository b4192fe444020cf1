#include "hints/start_highlighter.h"

void StartHighlighter::reflect(eng::TypeBuilder<StartHighlighter>& t) {
  t.field("Highlighter", &StartHighlighter::Highlighter)
      .field("StopHighlighter", &StartHighlighter::StopHighlighter)
      .method("StartHighlight", &StartHighlighter::StartHighlight)
      .method("StopHighlight", &StartHighlighter::StopHighlight);
}

void StartHighlighter::StartHighlight() {
  eng::GameObject* h = Highlighter.get();
  // Shown, or blinking and just toggled off: a second blink would double the rate.
  if (!h || h->activeSelf() || (blink_ && !StopHighlighter)) return;
  if (blink_) stopRoutine(blink_);  // one told to stop but not at its step yet
  h->setActive(true);
  StopHighlighter = false;
  if (gameObject().activeInHierarchy()) blink_ = startRoutine(Blink());
}

void StartHighlighter::onDeactivate() { blink_ = {}; }

void StartHighlighter::StopHighlight() {
  if (eng::GameObject* h = Highlighter.get()) h->setActive(false);
  StopHighlighter = true;
}

eng::Routine StartHighlighter::Blink() {
  while (!StopHighlighter) {
    co_await eng::wait(0.3f);
    if (StopHighlighter) break;
    if (eng::GameObject* h = Highlighter.get()) h->setActive(!h->activeSelf());
  }
  blink_ = {};
}

GLOOM_COMPONENT(StartHighlighter, eng::Component);
