/*
 * Hands a machine's password and pad layout to the HUD's shared panel and opens it. onCreate
 * checks the setting once and keeps the result in valid_, which OnApproach, onInteraction and Use
 * each test before doing anything. The panel receives its own copy of the settings on every use,
 * so several machines can share one panel.
 */
#include "interaction/password_machine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "interaction/check_password.h"
#include "interaction/door_manual.h"
#include "player/player_controller.h"

void PasswordMachine::reflect(eng::TypeBuilder<PasswordMachine>& t) {
  t.field("Password", &PasswordMachine::Password)
      .field("useWheels", &PasswordMachine::useWheels)
      .field("panelName", &PasswordMachine::panelName)
      .field("DoorPoint", &PasswordMachine::DoorPoint)
      .method("Use", &PasswordMachine::Use);
}

void PasswordMachine::onCreate() {
  Interactable::onCreate();
  valid_ = CheckPassword::validPassword(Password);
  if (!valid_) {
    // Say what is wrong without echoing the setting itself.
    const bool digits = std::all_of(Password.begin(), Password.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The order of the tests matters: all_of is true for an empty string, so emptiness is tested
    // first. "12a" then fails on its characters, and length is the reason left for "123456".
    const std::string why = Password.empty() ? "is empty"
                            : !digits        ? "holds characters other than digits"
                                             : "is longer than five digits";
    eng::log::error("PasswordMachine (" + describeObject(gameObject()) + "): the \"Password\" setting " + why +
                    "; the machine stays off and its gate closed");
  }
}

void PasswordMachine::OnApproach(eng::Component& other) {
  if (valid_) Interactable::OnApproach(other);
}

void PasswordMachine::onInteraction() {
  if (!valid_) return;
  Interactable::onInteraction();
  Use();
}

void PasswordMachine::Use() {
  // Use is also registered by name and can be called without onInteraction, so it makes the check
  // itself.
  if (!valid_) return;
  eng::GameObject* hud = world().findWithTag(Constant::TAG::HUD);
  eng::Transform* p = hud ? hud->transform().findDeep(panelName) : nullptr;
  CheckPassword* check = p ? p->gameObject().getComponent<CheckPassword>() : nullptr;
  // A missing HUD, panel or CheckPassword all end here, before anything has been changed, so the
  // player keeps the controls. Past this point hud and p cannot be null.
  if (!check) {
    eng::log::error("PasswordMachine (" + describeObject(gameObject()) + "): the HUD has no panel \"" + panelName +
                    "\" with a CheckPassword");
    return;
  }
  // Used until the panel is closed again (Cancel enables the collider back).
  if (auto* c = getComponent<eng::Collider>()) c->setEnabled(false);
  check->Password = Password;
  check->PassMachine = eng::Ref<eng::GameObject>(gameObject());
  // With no DoorPoint of its own, the machine leaves the panel's present one in place.
  if (DoorPoint) check->DoorPoint = DoorPoint;
  if (eng::GameObject* k = check->Keypad.get()) k->setActive(!useWheels);
  if (eng::GameObject* w = check->Wheels.get()) {
    // One wheel per digit of the password.
    size_t i = 0;
    // For "4071" the wheels at 0 to 3 are switched on and a fifth is switched off. Both states are
    // set each time, since the panel may last have served a password of another length.
    for (eng::Transform* wheel : w->transform().children()) wheel->gameObject().setActive(i++ < Password.size());
    w->setActive(useWheels);
  }
  if (HUD* h = hud->getComponent<HUD>()) h->DisableJoyStick();
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->StopMovementAndRotation();
  // Switched on last, so the panel already has its password and layout when it becomes active.
  p->gameObject().setActive(true);
}

GLOOM_COMPONENT(PasswordMachine, Interactable);
