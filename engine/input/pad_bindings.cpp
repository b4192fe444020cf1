/*
 * Keeps one changeable button per action beside a fixed table of alternatives, and answers lookups
 * in both directions from the two together. Binding goes through the same lookup as play, so a
 * button taken by another action, even as its fixed alternative, is refused before anything is
 * stored.
 */
#include "engine/input/pad_bindings.h"

#include <algorithm>

namespace eng {

namespace {
constexpr std::string_view kButtons[] = {"Pad A",         "Pad B",           "Pad X",          "Pad Y",
                                         "Pad LeftShoulder", "Pad RightShoulder", "Pad LeftStick",
                                         "Pad RightStick", "Pad DPadUp",     "Pad DPadDown",  "Pad DPadLeft",
                                         "Pad DPadRight"};

// An empty string means the action has no alternative; buttonsOf and actionOf both have to allow
// for it.
const char* fixedButton(PadAction a) {
  switch (a) {
    case PadAction::Interact: return "";
    case PadAction::Hide: return "Pad X";
    case PadAction::Sprint: return "Pad LeftStick";
  }
  return "";
}

bool reserved(std::string_view b) { return b == "Back" || b == "Pad Back" || b == "Pad Start" || b == "Pad Guide"; }
}  // namespace

PadBindings::PadBindings() { reset(); }

void PadBindings::reset() {
  for (PadAction a : all()) primary_[static_cast<int>(a)] = defaultButton(a);
}

const char* PadBindings::name(PadAction a) {
  switch (a) {
    case PadAction::Interact: return "Interact";
    case PadAction::Hide: return "Hide";
    case PadAction::Sprint: return "Sprint";
  }
  return "";
}

bool PadBindings::isButton(std::string_view button) {
  return std::find(std::begin(kButtons), std::end(kButtons), button) != std::end(kButtons);
}

std::string PadBindings::defaultButton(PadAction a) {
  switch (a) {
    case PadAction::Interact: return "Pad A";
    case PadAction::Hide: return "Pad B";
    case PadAction::Sprint: return "Pad LeftShoulder";
  }
  return "";
}

bool PadBindings::bind(PadAction a, std::string_view button, std::string* why) {
  auto refuse = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (button.empty()) return refuse("no button given");
  // Reserved buttons are absent from kButtons too, so testing them first only gives the more
  // telling reason.
  if (reserved(button)) return refuse("the button " + std::string(button) + " is the pause button");
  if (!isButton(button)) return refuse(std::string(button) + " is not a gamepad button");
  PadAction other{};
  // An action may take its own fixed button: Hide bound to "Pad X" passes, while Interact bound to
  // "Pad X" is refused.
  if (actionOf(button, other) && other != a)
    return refuse("the button " + std::string(button) + " already plays " + name(other));
  primary_[static_cast<int>(a)] = std::string(button);
  return true;
}

std::vector<std::string> PadBindings::buttonsOf(PadAction a) const {
  std::vector<std::string> buttons{primary(a)};
  const std::string fixed = fixedButton(a);
  // With Hide bound to "Pad X", primary and alternative coincide and the button is listed once.
  if (!fixed.empty() && fixed != primary(a)) buttons.push_back(fixed);
  return buttons;
}

bool PadBindings::actionOf(std::string_view button, PadAction& out) const {
  // Without this, an empty name would match Interact's empty alternative.
  if (button.empty()) return false;
  for (PadAction a : all())
    if (button == primary(a) || button == fixedButton(a)) {
      out = a;
      return true;
    }
  return false;
}

}  // namespace eng
