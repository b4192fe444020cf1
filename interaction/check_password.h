#pragma once
// The password pad's panel: the OK button checks what was typed against the password of the machine
// that opened the panel; a right entry opens the gate and advances the objective, a wrong one shows
// the message for two seconds and clears the entry. The close button puts the panel away and makes
// the machine usable again.
//
// The password is a setting of the level's machine, handed over when it opens the panel; it is never
// written to the log or the store. The panel has two forms: a keypad (InputKey) and digit wheels
// (UpdateNumber); with wheels the entry is read off the wheels, in order, when OK is pressed.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng
class InputKey;
class UpdateNumber;

class CheckPassword : public eng::Component {
 public:
  static constexpr float kMessageTime = 2.0f;
  static constexpr size_t kMaxDigits = 5;
  // The gate the right entry opens, by object name.
  static constexpr const char* kGateName = "H-DObject082";

  eng::Ref<eng::GameObject> FirstPaper;  // the note with the password: shown when created
  std::string Password;                  // the expected digits
  eng::Ref<eng::Text> PasswordText;      // the digits entered so far
  eng::Ref<eng::GameObject> Msg;         // the wrong-password message
  eng::Ref<eng::GameObject> Blocker;     // not read
  eng::Ref<eng::GameObject> PassMachine;  // the machine that opened the panel (collider, audio source)
  eng::Ref<eng::GameObject> Highlighter;
  eng::Ref<eng::Transform> DoorPoint;  // where the camera turns while the panel is open
  // The two forms of the pad; the machine chooses one.
  eng::Ref<eng::GameObject> Keypad, Wheels;

  static void reflect(eng::TypeBuilder<CheckPassword>& t);
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

  void PasswordCheck();
  void Cancel();
  void Result();
  void disableMsg();
  bool correct() const { return correct_; }
  // The digits the keypad may still take: the password's length, at most five.
  size_t maxDigits() const;

  // Whether a password setting is usable: one to five decimal digits.
  static bool validPassword(const std::string& p);

 private:
  void event(const std::string& step) const;
  bool wheelsShown() const;
  std::vector<UpdateNumber*> wheels() const;
  bool correct_ = false;
  bool isHintTutorialShow = false;  // not read
};
