#pragma once
// The password machine of a level: an interactable whose action puts the controls away and opens the
// HUD's password panel with this machine's password and pad form. The password is this object's
// setting in the level data: one to five digits. Anything else is reported with the level file and
// object, and the machine is never offered, so its gate stays closed.

#include <string>

#include "engine/core/transform.h"
#include "interaction/interactable.h"

class PasswordMachine : public Interactable {
 public:
  std::string Password;
  bool useWheels = false;  // digit wheels instead of the keypad
  // The HUD's panel, by name under the object tagged "HUD".
  std::string panelName = "PasswordPanel";
  // Where the camera turns while the panel is open (the gate), handed to the panel.
  eng::Ref<eng::Transform> DoorPoint;

  PasswordMachine() { shouldUpdateHint = false; }  // the right code advances the objective, not the pad

  static void reflect(eng::TypeBuilder<PasswordMachine>& t);
  void onCreate() override;
  void OnApproach(eng::Component& other) override;
  void onInteraction() override;

  // Opens the panel.
  void Use();
  bool usable() const { return valid_; }

 private:
  bool valid_ = false;
};
