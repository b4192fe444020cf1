// Scripted input through the engine's UI and input modules, when the build has them: the movement
// stick and look pad are the scene's on-screen joysticks, named controls are keys of the input
// state, and a tapped button is pressed the way a finger would press it.
#ifdef GLOOM_HAVE_UI

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"

namespace gloom::app {
namespace {

eng::Joystick* findJoystick(eng::World& w, eng::JoystickKind kind) {
  for (eng::Joystick* j : w.findObjectsOfType<eng::Joystick>(false))
    if (j->kind == kind) return j;
  return nullptr;
}

std::function<bool(eng::World&, eng::Vec2, std::string&)> joystickDriver(eng::JoystickKind kind, const char* what) {
  return [kind, what](eng::World& w, eng::Vec2 v, std::string& error) {
    eng::Joystick* j = findJoystick(w, kind);
    if (!j) {
      error = std::string("no active ") + what + " in the scene";
      return v.x == 0 && v.y == 0;  // releasing one that has gone away is fine
    }
    if (v.x == 0 && v.y == 0) {
      j->release();
    } else {
      if (!j->touched()) j->touch();
      j->setAxes(v.x, v.y);
    }
    return true;
  };
}

const bool installed = [] {
  auto& d = eng::automation::drivers();
  if (!d.stick) d.stick = joystickDriver(eng::JoystickKind::Stick, "movement stick");
  if (!d.look) d.look = joystickDriver(eng::JoystickKind::LookPad, "look pad");
  if (!d.control)
    d.control = [](eng::World& w, const std::string& key, bool down, std::string&) {
      auto& input = eng::inputOf(w).state();
      if (down) input.keyDown(key);
      else input.keyUp(key);
      return true;
    };
  if (!d.tapButton)
    d.tapButton = [](eng::World&, eng::GameObject& g, std::string& error) {
      eng::Button* b = g.getComponent<eng::Button>();
      if (!b) {
        error = "object " + g.name() + " has no Button";
        return false;
      }
      if (!b->press()) {
        error = "button " + g.name() + " is not active and interactable";
        return false;
      }
      return true;
    };
  return true;
}();

}  // namespace
}  // namespace gloom::app

#endif
