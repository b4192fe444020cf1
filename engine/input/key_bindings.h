#pragma once
// Which keyboard keys play which action. Each action has a primary key the player may change and
// the fixed alternatives that stay (the arrow keys, Enter, the right Shift). A key plays one action
// only: binding a key another action already uses is refused, so two actions never share a key.
// Keys the window keeps for itself (Back, M for mouse look, the F keys) cannot be bound.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class InputState;

enum class KeyAction { Forward, Backward, Left, Right, Interact, Hide, Sprint };
constexpr int kKeyActionCount = 7;

class KeyBindings {
 public:
  KeyBindings();

  // "Forward", "Backward", "Left", "Right", "Interact", "Hide", "Sprint".
  static const char* name(KeyAction a);
  static bool fromName(std::string_view text, KeyAction& out);
  static constexpr std::array<KeyAction, kKeyActionCount> all() {
    return {KeyAction::Forward, KeyAction::Backward, KeyAction::Left, KeyAction::Right,
            KeyAction::Interact, KeyAction::Hide, KeyAction::Sprint};
  }

  // The key the player chose (or the default) for the action.
  const std::string& primary(KeyAction a) const { return primary_[static_cast<int>(a)]; }
  static std::string defaultKey(KeyAction a);
  // Makes `key` the action's primary key. False, with `why`, when the key is reserved, empty, or
  // already plays another action; the bindings are then unchanged.
  bool bind(KeyAction a, std::string_view key, std::string* why = nullptr);
  void reset();

  // Every key that plays the action (the primary first).
  std::vector<std::string> keysOf(KeyAction a) const;
  // The action `key` plays; false for none.
  bool actionOf(std::string_view key, KeyAction& out) const;
  // Whether any key of the action is held in `in`.
  bool held(const InputState& in, KeyAction a) const;

 private:
  std::array<std::string, kKeyActionCount> primary_;
};

}  // namespace eng
