/*
 * Runs a password panel from opening to result. Activation turns the player's view to the door and
 * starts a highlight. PasswordCheck() takes the entry from the number wheels if they are shown,
 * otherwise from the text as it stands, stores the verdict in correct_ and calls Result(). A right
 * code opens the gate and closes the panel, a wrong one clears the entry for another try, and
 * Cancel() closes without a verdict.
 */
#include "interaction/check_password.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "interaction/input_key.h"
#include "interaction/open_door.h"
#include "interaction/update_number.h"
#include "player/player_controller.h"

void CheckPassword::reflect(eng::TypeBuilder<CheckPassword>& t) {
  t.field("FirstPaper", &CheckPassword::FirstPaper)
      .field("Password", &CheckPassword::Password)
      .field("PasswordText", &CheckPassword::PasswordText)
      .field("Msg", &CheckPassword::Msg)
      .field("Blocker", &CheckPassword::Blocker)
      .field("PassMachine", &CheckPassword::PassMachine)
      .field("Highlighter", &CheckPassword::Highlighter)
      .field("DoorPoint", &CheckPassword::DoorPoint)
      .field("Keypad", &CheckPassword::Keypad)
      .field("Wheels", &CheckPassword::Wheels)
      .method("PasswordCheck", &CheckPassword::PasswordCheck)
      .method("Cancel", &CheckPassword::Cancel)
      .method("Result", &CheckPassword::Result)
      .method("disableMsg", &CheckPassword::disableMsg);
}

// Digits only, and at least one: "0427" passes, "42a" and "" do not. Refusing "" matters because a
// cleared entry would otherwise equal an empty Password.
bool CheckPassword::validPassword(const std::string& p) {
  return !p.empty() && p.size() <= kMaxDigits && std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The entry length follows the password but stops at kMaxDigits, so a four-digit password allows
// four digits if that limit permits.
size_t CheckPassword::maxDigits() const { return std::min(Password.size(), kMaxDigits); }

void CheckPassword::event(const std::string& step) const {
  // On level 4 the step "OpenPasswordPanel" is logged as "Level4:OpenPasswordPanel".
  Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":" + step);
}

namespace {
// The highlight effect is reached by name: it belongs to the guidance indicators.
void highlight(eng::GameObject* g, const char* method) {
  if (!g) return;
  // The method is looked up on the object's components in turn, and those without it are passed
  // over.
  for (eng::Component* c : g->getComponents<eng::Component>())
    if (c->typeInfo() && c->typeInfo()->findMethod(method)) c->call(method);
}
}  // namespace

void CheckPassword::onCreate() {
  if (eng::GameObject* p = FirstPaper.get()) p->setActive(true);
}

void CheckPassword::onActivate() {
  event("OpenPasswordPanel");
  eng::GameObject* rig = world().findWithTag(Constant::TAG::PLAYER_CAM);
  eng::GameObject* cam = world().findWithTag("MainCamera");
  if (rig && cam && DoorPoint) {
    // The direction is measured from the main camera, but the rotation is applied to the rig found
    // by the player camera tag.
    const eng::Vec3 from = cam->transform().position();
    eng::Vec3 to = DoorPoint->position() - from;
    // A direction of almost zero length cannot be normalized into a usable rotation, so the view
    // then stays as it is.
    if (to.length() > 1e-4f)
      eng::tween::rotateTo(rig->transform(), eng::Quat::lookRotation(to.normalized()).eulerAngles(), 0.5f);
  }
  highlight(Highlighter.get(), "StartHighlight");
}

void CheckPassword::onDeactivate() { highlight(Highlighter.get(), "StopHighlight"); }

bool CheckPassword::wheelsShown() const {
  const eng::GameObject* w = Wheels.get();
  return w && w->activeInHierarchy();
}

std::vector<UpdateNumber*> CheckPassword::wheels() const {
  std::vector<UpdateNumber*> out;
  if (const eng::GameObject* w = Wheels.get()) out = w->getComponentsInChildren<UpdateNumber>();
  return out;
}

void CheckPassword::PasswordCheck() {
  eng::Text* text = PasswordText.get();
  if (wheelsShown() && text) {
    std::string digits;
    for (UpdateNumber* u : wheels())
      if (u->gameObject().activeInHierarchy()) digits += std::to_string(u->digit());
    // The wheels' digits replace whatever the text held, so wheels and keypad end in the same
    // comparison.
    text->setText(digits);
  }
  // A machine with a broken setting never opens the panel; an empty or malformed one is never right.
  correct_ = text && validPassword(Password) && text->text == Password;
  Result();
}

void CheckPassword::Result() {
  if (correct_) {
    event("CorrectPasswordEntered");
    if (eng::GameObject* m = PassMachine.get()) {
      const eng::Transform* parent = m->transform().parent();
      // The sound is played only if the machine and its parent chain are active.
      if (m->activeSelf() && (!parent || parent->gameObject().activeInHierarchy()))
        if (auto* a = m->getComponent<eng::SoundSource>()) {
          a->setEnabled(true);
          a->play();
        }
    }
    if (eng::GameObject* gate = world().find(kGateName)) {
      if (auto* d = gate->getComponent<OpenDoor>()) d->DoorTrigger();
    } else {
      // A missing gate is logged but does not stop the rest, so the player still gets the controls
      // back and the panel closes.
      eng::log::error(std::string("CheckPassword: no gate named \"") + kGateName + "\" to open");
    }
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT))
      if (auto* hints = h->getComponent<HintManager>()) hints->UpdateInstruction();
    if (HUD* hud = world().findObjectOfType<HUD>()) hud->EnableJoyStick();
    // Closing the panel is part of success only; after a wrong code it stays open for the next
    // try.
    gameObject().setActive(false);
    if (auto* pc = world().findObjectOfType<PlayerController>()) pc->ResetMovementAndRotationSpeeds();
    return;
  }
  if (eng::GameObject* m = Msg.get()) m->setActive(true);
  if (eng::Text* t = PasswordText.get()) t->setText("");
  // A cleared entry takes digits again; otherwise a wrong five-digit entry would leave the keypad
  // refusing every key until the panel is closed.
  if (eng::GameObject* k = Keypad.get())
    if (auto* keys = k->getComponent<InputKey>()) keys->ResetCount();
  event("WrongPasswordEntered");
  // The message hides itself after kMessageTime, while the entry has already been cleared for new
  // input.
  callLater("disableMsg", kMessageTime);
}

void CheckPassword::disableMsg() {
  if (eng::GameObject* m = Msg.get()) m->setActive(false);
}

void CheckPassword::Cancel() {
  event("ClosePasswordPanel");
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->ResetMovementAndRotationSpeeds();
  // The machine's collider is switched on only on this path; a correct code leaves it as it is.
  if (eng::GameObject* m = PassMachine.get())
    if (auto* c = m->getComponent<eng::Collider>()) c->setEnabled(true);
  // The machine put the joystick away when it opened the panel; closing gives it back.
  if (HUD* hud = world().findObjectOfType<HUD>()) hud->EnableJoyStick();
  gameObject().setActive(false);
}

GLOOM_COMPONENT(CheckPassword, eng::Component);
