#pragma once
// The password machine of a level: its volume offers the HUD's shared interaction button to the
// player's camera; a tap puts the controls away and opens the HUD's password panel with this
// machine's password and pad form. The password is this object's setting in the level data: one to
// five digits. Anything else is reported with the level file and object, and the machine is never
// offered, so its gate stays closed.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"

class PasswordMachine : public eng::Component {
 public:
  std::string Password;
  bool useWheels = false;  // digit wheels instead of the keypad
  // The HUD's panel, by name under the object tagged "HUD".
  std::string panelName = "PasswordPanel";

  static void reflect(eng::TypeBuilder<PasswordMachine>& t);
  void onCreate() override;
  void onDeactivate() override { withdraw(); }
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  // Opens the panel (the tap on the offered button).
  void Use();
  bool usable() const { return valid_; }

 private:
  eng::GameObject* button();
  void withdraw();
  bool valid_ = false;
  bool offered_ = false;
  eng::ListenerId listener_{};
};
