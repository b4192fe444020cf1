/*
 * Feeds one frame of control input into the on-screen joysticks and buttons. apply drops joysticks
 * that no longer exist, sends axes to those it may drive, then passes the three buttons to
 * button(). driving_ and the held references carry state from frame to frame, so the same instance
 * has to be used throughout.
 */
#include "desktop/virtual_controls.h"

#include <algorithm>

#include "engine/core/game_object.h"

#if GLOOM_DESKTOP_HAVE_UI
#include "engine/ui/joystick.h"
#include "engine/ui/pointer.h"
#endif
#if GLOOM_DESKTOP_HAVE_INPUT
#include "engine/input/input_system.h"
#endif

namespace eng::desktop {

#if GLOOM_DESKTOP_HAVE_UI
namespace {

// Receivers are collected before the first call, so a handler that adds or removes components does
// not disturb the loop over them.
template <class F>
void eachReceiver(GameObject& g, F&& fn) {
  std::vector<PointerReceiver*> rs;
  for (const auto& c : g.components())
    if (c->isActiveAndEnabled())
      if (auto* r = dynamic_cast<PointerReceiver*>(c.get())) rs.push_back(r);
  for (PointerReceiver* r : rs) fn(*r);
}

// A press by a key: no pointer, the pointer id of a simulated finger.
PointerInfo keyPress(GameObject& g) {
  PointerInfo d;
  d.finger = Joystick::kSimulatedFinger - 1;
  d.pressed = &g;
  d.hit = &g;
  return d;
}

}  // namespace
#endif

void VirtualControls::button(World& w, const ControlButton& b, const std::string& name, Ref<GameObject>& held) {
#if GLOOM_DESKTOP_HAVE_UI
  // A press by a key passes no pointer through the input layer: it is reported to it, for recordings.
  auto report = [&](bool down) {
#if GLOOM_DESKTOP_HAVE_INPUT
    inputOf(w).state().noteDirectPress(name, down);
#else
    (void)down;
#endif
  };
  // A press is ignored while the button is already held. When pressed and released arrive in the
  // same frame, this block and the next both run, giving a full click.
  if (b.pressed && !held) {
    if (GameObject* g = w.find(name)) {
      report(true);
      held = Ref<GameObject>(g);
      PointerInfo d = keyPress(*g);
      eachReceiver(*g, [&](PointerReceiver& r) { r.onPress(d); });
    }
  }
  // The release goes to the object that took the press, without a new lookup by name. An object
  // that is now inactive gets neither release nor tap, but the release is still reported.
  if (b.released && held) {
    GameObject* g = held.get();
    held.reset();
    report(false);
    if (g->activeInHierarchy()) {
      PointerInfo d = keyPress(*g);
      eachReceiver(*g, [&](PointerReceiver& r) { r.onRelease(d); });
      eachReceiver(*g, [&](PointerReceiver& r) { r.onTap(d); });
    }
  }
#else
  (void)w;
  (void)b;
  (void)name;
  (void)held;
#endif
}

void VirtualControls::apply(World& w, const ControlFrame& f, const OnScreenButtons& names) {
#if GLOOM_DESKTOP_HAVE_UI
  std::erase_if(driving_, [](const Ref<Component>& r) { return !r; });
  for (Joystick* j : w.findObjectsOfType<Joystick>(false)) {
    if (!j->isActiveAndEnabled()) continue;
    Ref<Component> ref(static_cast<Component*>(j));
    bool mine = std::find(driving_.begin(), driving_.end(), ref) != driving_.end();
    if (j->touched() && !mine) continue;  // a finger or the mouse holds it
    // Sensitivity is applied before the clamp: a look of 0.4 at sensitivity 3 gives 1.2, which
    // becomes 1.
    Vec2 v = j->kind == JoystickKind::Stick ? f.move : f.look * j->lookSensitivity;
    v = {std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f)};
    bool active = v.x != 0 || v.y != 0;
    if (active) {
      if (!mine) {
        j->touch();
        driving_.push_back(ref);
      }
      j->setAxes(v.x, v.y);
    } else if (mine) {
      j->release();
      std::erase(driving_, ref);
    }
  }
#endif
  button(w, f.interact, names.interact, heldInteract_);
  button(w, f.hide, names.hide, heldHide_);
  button(w, f.sprint, names.sprint, heldSprint_);
}

}  // namespace eng::desktop
