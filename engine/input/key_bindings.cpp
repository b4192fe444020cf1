/*
 * Maps each action to one changeable primary key and one fixed key, and answers queries both ways.
 * Everything that asks which key plays what goes through primary_ and fixedKey, and bind checks
 * both before changing a primary, so that no key ends up on two actions.
 */
#include "engine/input/key_bindings.h"

#include "engine/input/input_state.h"

namespace eng {

namespace {
// The alternatives that are not remapped: a player who moves W to another key can still walk with
// the arrows.
const char* fixedKey(KeyAction a) {
  switch (a) {
    case KeyAction::Forward: return "Up";
    case KeyAction::Backward: return "Down";
    case KeyAction::Left: return "Left";
    case KeyAction::Right: return "Right";
    case KeyAction::Interact: return "Return";
    case KeyAction::Hide: return "C";
    case KeyAction::Sprint: return "RightShift";
  }
  return "";
}

bool reserved(std::string_view key) {
  // Matches F followed by a digit, such as F1 or F12; a plain F has only one character and stays
  // free to bind.
  return key == "Back" || key == "M" || (key.size() >= 2 && key[0] == 'F' && key[1] >= '0' && key[1] <= '9');
}
}  // namespace

KeyBindings::KeyBindings() { reset(); }

void KeyBindings::reset() {
  for (KeyAction a : all()) primary_[static_cast<int>(a)] = defaultKey(a);
}

const char* KeyBindings::name(KeyAction a) {
  switch (a) {
    case KeyAction::Forward: return "Forward";
    case KeyAction::Backward: return "Backward";
    case KeyAction::Left: return "Left";
    case KeyAction::Right: return "Right";
    case KeyAction::Interact: return "Interact";
    case KeyAction::Hide: return "Hide";
    case KeyAction::Sprint: return "Sprint";
  }
  return "";
}

bool KeyBindings::fromName(std::string_view text, KeyAction& out) {
  for (KeyAction a : all())
    if (text == name(a)) {
      out = a;
      return true;
    }
  return false;
}

std::string KeyBindings::defaultKey(KeyAction a) {
  switch (a) {
    case KeyAction::Forward: return "W";
    case KeyAction::Backward: return "S";
    case KeyAction::Left: return "A";
    case KeyAction::Right: return "D";
    case KeyAction::Interact: return "E";
    case KeyAction::Hide: return "Q";
    case KeyAction::Sprint: return "LeftShift";
  }
  return "";
}

bool KeyBindings::bind(KeyAction a, std::string_view key, std::string* why) {
  auto refuse = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (key.empty()) return refuse("no key given");
  if (reserved(key)) return refuse("the key " + std::string(key) + " is kept by the window");
  KeyAction other{};
  // Fixed keys count too, so binding Left to "Up" is refused because it plays Forward. An action
  // may take a key it already has. Swapping W and S needs a spare key in between, as each is
  // refused while the other action holds it.
  if (actionOf(key, other) && other != a)
    return refuse("the key " + std::string(key) + " already plays " + name(other));
  primary_[static_cast<int>(a)] = std::string(key);
  return true;
}

std::vector<std::string> KeyBindings::keysOf(KeyAction a) const {
  std::vector<std::string> keys{primary(a)};
  // With Forward moved to "I" this gives "I", "Up"; with Forward bound to its own fixed key "Up"
  // it is listed once.
  if (primary(a) != fixedKey(a)) keys.emplace_back(fixedKey(a));
  return keys;
}

bool KeyBindings::actionOf(std::string_view key, KeyAction& out) const {
  for (KeyAction a : all())
    if (key == primary(a) || key == fixedKey(a)) {
      out = a;
      return true;
    }
  return false;
}

bool KeyBindings::held(const InputState& in, KeyAction a) const {
  // Either key is enough, so letting go of one while the other is down keeps the action held.
  for (const std::string& k : keysOf(a))
    if (in.key(k)) return true;
  return false;
}

}  // namespace eng
