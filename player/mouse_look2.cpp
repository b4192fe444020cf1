/*
 * Adds the frame's pointer motion, scaled by the sensitivities, to the object's rotation in one of
 * three modes. Yaw is read back from the transform, while pitch is kept in rotationY, so it can be
 * clamped as a plain signed number.
 */
#include "player/mouse_look2.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "player/pointer_util.h"

void MouseLook2::reflect(eng::TypeBuilder<MouseLook2>& t) {
  t.field("axes", &MouseLook2::axes)
      .field("sensitivityX", &MouseLook2::sensitivityX)
      .field("sensitivityY", &MouseLook2::sensitivityY)
      .field("minimumX", &MouseLook2::minimumX)
      .field("maximumX", &MouseLook2::maximumX)
      .field("minimumY", &MouseLook2::minimumY)
      .field("maximumY", &MouseLook2::maximumY)
      .field("rotationY", &MouseLook2::rotationY);
}

void MouseLook2::onCreate() {
  // A body on the same object must not spin the view on its own.
  if (auto* rb = getComponent<eng::Rigidbody>()) rb->freezeRotation = true;
}

void MouseLook2::onFrame() {
  const eng::InputState& in = eng::inputOf(world()).state();
  const eng::PointerState* p = primaryHeldPointer(in);
  if (!p || p->overUi) return;
  const float mx = in.pointerAxes().x;
  const float my = in.pointerAxes().y;
  eng::Transform& tr = transform();
  switch (axes) {
    case RotationAxes::MouseXAndY: {
      const float yaw = tr.localEulerAngles().y + mx * sensitivityX;
      // With the default limits and sensitivity, a pitch of 58 and a motion of 1 give 63, which is
      // clamped to 60.
      rotationY = std::clamp(rotationY + my * sensitivityY, minimumY, maximumY);
      tr.setLocalEulerAngles({-rotationY, yaw, 0});
      break;
    }
    case RotationAxes::MouseX:
      // Applied as a relative turn, so rotationY and its limits play no part in this mode.
      tr.rotate(eng::Vec3{0, mx * sensitivityX, 0});
      break;
    case RotationAxes::MouseY: {
      rotationY = std::clamp(rotationY + my * sensitivityY, minimumY, maximumY);
      // Writes the current yaw back, so only the pitch changes; roll is forced to 0.
      tr.setLocalEulerAngles({-rotationY, tr.localEulerAngles().y, 0});
      break;
    }
  }
}

GLOOM_COMPONENT(MouseLook2, eng::Component);
