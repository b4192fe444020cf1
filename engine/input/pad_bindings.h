#pragma once
// Which gamepad buttons play which button action. As with the keyboard, each action has a primary
// button the player may change and, for hide and sprint, a fixed alternative that stays (X hides,
// a left stick click sprints), so a player who moves a button elsewhere can still play. A button
// plays one action only: binding a button another action already uses is refused. Back, Start and
// Guide are the pause keys and cannot be bound. The sticks move and look; they are not remapped.
//
// Buttons are named as the input state names them: "Pad A", "Pad B", "Pad X", "Pad Y",
// "Pad LeftShoulder", "Pad RightShoulder", "Pad LeftStick", "Pad RightStick", "Pad DPadUp",
// "Pad DPadDown", "Pad DPadLeft", "Pad DPadRight".

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PadAction { Interact, Hide, Sprint };
constexpr int kPadActionCount = 3;

class PadBindings {
 public:
  PadBindings();

  // "Interact", "Hide", "Sprint" (the keyboard's names of the same actions).
  static const char* name(PadAction a);
  static constexpr std::array<PadAction, kPadActionCount> all() {
    return {PadAction::Interact, PadAction::Hide, PadAction::Sprint};
  }
  // Whether `button` is one of the bindable buttons named above.
  static bool isButton(std::string_view button);

  const std::string& primary(PadAction a) const { return primary_[static_cast<int>(a)]; }
  static std::string defaultButton(PadAction a);
  // Makes `button` the action's primary button. False, with `why`, when the button is empty, not a
  // gamepad button, reserved, or already plays another action; the bindings are then unchanged.
  bool bind(PadAction a, std::string_view button, std::string* why = nullptr);
  void reset();

  // Every button that plays the action (the primary first).
  std::vector<std::string> buttonsOf(PadAction a) const;
  // The action `button` plays; false for none.
  bool actionOf(std::string_view button, PadAction& out) const;

 private:
  std::array<std::string, kPadActionCount> primary_;
};

}  // namespace eng
