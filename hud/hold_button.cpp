/*
 * Counts the fingers on the control and runs the bound calls only when the count leaves 0 or
 * returns to it.
 */
#include "hud/hold_button.h"

#include "engine/core/game_object.h"

void HoldButton::reflect(eng::TypeBuilder<HoldButton>& t) {
  t.field("downCalls", &HoldButton::downCalls).field("upCalls", &HoldButton::upCalls);
}

void HoldButton::run(const std::vector<eng::BoundCall>& calls) {
  const std::string context = "HoldButton \"" + gameObject().name() + "\"";
  for (const eng::BoundCall& c : calls) c.invoke(context);
}

void HoldButton::onPress(const eng::PointerInfo&) {
  // A second finger on a held button changes nothing.
  if (holds_++ == 0) run(downCalls);
}

void HoldButton::onRelease(const eng::PointerInfo&) {
  // A finger that lifts after onDeactivate has cleared the count is ignored, so upCalls do not run
  // twice.
  if (holds_ == 0) return;
  if (--holds_ == 0) run(upCalls);
}

void HoldButton::onDeactivate() {
  if (holds_ == 0) return;
  // Cleared before the calls run, so held() is already false for them.
  holds_ = 0;
  run(upCalls);
}

GLOOM_COMPONENT(HoldButton, eng::Component);
