#include "hints/start_highlighter.h"

void StartHighlighter::reflect(eng::TypeBuilder<StartHighlighter>& t) {
  t.field("Highlighter", &StartHighlighter::Highlighter)
      .field("StopHighlighter", &StartHighlighter::StopHighlighter)
      .method("StartHighlight", &StartHighlighter::StartHighlight)
      .method("StopHighlight", &StartHighlighter::StopHighlight);
}

void StartHighlighter::StartHighlight() {
  eng::GameObject* h = Highlighter.get();
  // Already blinking (or shown): one blink is enough.
  if (!h || h->activeSelf()) return;
  h->setActive(true);
  StopHighlighter = false;
  if (gameObject().activeInHierarchy()) startRoutine(Blink());
}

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
}

GLOOM_COMPONENT(StartHighlighter, eng::Component);
