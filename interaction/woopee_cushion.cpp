/*
 * Activates the cushion, frees it from its parent and pushes it towards the aim point, then queues
 * the return of the player's speeds.
 */
#include "interaction/woopee_cushion.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "player/player_controller.h"

void WoopeeCushion::reflect(eng::TypeBuilder<WoopeeCushion>& t) {
  t.field("woopeeCushionObject", &WoopeeCushion::woopeeCushionObject)
      .field("pointForWoopeeThrow", &WoopeeCushion::pointForWoopeeThrow)
      .method("ThrowWoopie", &WoopeeCushion::ThrowWoopie);
}

void WoopeeCushion::ThrowWoopie() {
  if (eng::GameObject* cushion = woopeeCushionObject.get()) {
    cushion->setActive(true);
    cushion->transform().setParent(nullptr, true);
    if (pointForWoopeeThrow) {
      eng::Vec3 d = pointForWoopeeThrow->transform().position() - cushion->transform().position();
      const float l = d.length();
      // Scaling to length one makes the push independent of distance: an offset of (0, 3, 4)
      // becomes (0, 0.6, 0.8), an impulse of (0, 9, 2.4).
      if (l > 1e-5f) d = d * (1.0f / l);
      if (auto* body = cushion->getComponent<eng::Rigidbody>()) {
        body->addForce({3 * d.x, 15 * d.y, 3 * d.z}, eng::PushMode::Impulse);
        body->addLocalTorque({2, 3, 4}, eng::PushMode::Impulse);
      }
    }
  }
  // Runs even when no cushion is set.
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->callLater(&PlayerController::ResetMovementAndRotationSpeeds, 1.0f);
}

GLOOM_COMPONENT(WoopeeCushion, eng::Component);
