#pragma once
// Keyboard, mouse and gamepad drive the on-screen controls, so the game reads one set of controls
// on every device: the move stick and the look pad take the move and look of the frame (unless a
// finger already holds them), and the keys for interact, hide and sprint press and release the HUD
// buttons of those names as a finger would (down, then up and click).

#include <string>

#include "desktop/controls.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng::desktop {

struct OnScreenButtons {
  std::string interact = "InterectiveBtn";
  std::string hide = "HideBtn";
  std::string sprint = "SprintBtn";
};

class VirtualControls {
 public:
  void apply(World& w, const ControlFrame& f, const OnScreenButtons& names = {});

 private:
  void button(World& w, const ControlButton& b, const std::string& name, Ref<GameObject>& held);
  Ref<GameObject> heldInteract_, heldHide_, heldSprint_;
  std::vector<Ref<Component>> driving_;  // joysticks this bridge holds
};

}  // namespace eng::desktop
