/*
 * Casts up to two rays per frame from the camera and keeps the object found in RaycastItem, which
 * links the frame loop to the button handler. A change of object moves the highlight, and the
 * button is shown only while there is an object. Pressing it acts on whatever RaycastItem holds at
 * that moment.
 */
#include "player/ray_cast_from_player.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "interaction/h_do_operation.h"
#include "interaction/interaction_highlight.h"
#include "levels/effects_indoor.h"

void RayCastFromPlayer::reflect(eng::TypeBuilder<RayCastFromPlayer>& t) {
  t.field("Camera", &RayCastFromPlayer::Camera)
      .field("RaycastItem", &RayCastFromPlayer::RaycastItem)
      .field("InterectionBtn", &RayCastFromPlayer::InterectionBtn)
      .method("InterectionButton", &RayCastFromPlayer::InterectionButton);
}

void RayCastFromPlayer::onCreate() {
  if (InterectionBtn) return;
  // The button starts hidden and name look-ups see active objects only: look for it under the HUD.
  if (eng::GameObject* hud = world().findWithTag("HUD"))
    if (eng::Transform* b = hud->transform().findDeep("InterectiveBtn")) InterectionBtn = eng::Ref<eng::GameObject>(b->gameObject());
  if (!InterectionBtn) InterectionBtn = eng::Ref<eng::GameObject>(world().find("InterectiveBtn"));
}

void RayCastFromPlayer::onFrame() {
  const eng::Transform* cam = Camera.get();
  eng::RaycastHit hit;
  bool found = false;
  if (cam) {
    auto& physics = eng::PhysicsSystem::of(world());
    const auto& layers = eng::PhysicsSettings::instance();
    // Both masks are built once, on the first frame with a camera, and shared by all instances.
    static const eng::LayerMask interact = layers.mask({"ZelmorInterection"});
    static const eng::LayerMask shock = layers.mask({"ElectricShock"});
    found = physics.raycast(cam->position(), cam->forward(), kInteractReach, &hit, interact);
    // The shock layer is tried only after a miss, so an interaction object 2.9 units away wins
    // over a shock object at 1 unit.
    if (!found) {
      found = physics.raycast(cam->position(), cam->forward(), kShockReach, &hit, shock);
      if (found && hit.object) eng::log::info("Did Hit " + hit.object->name());
    }
  }
  eng::GameObject* looked = found ? hit.object : nullptr;
  // Compared before RaycastItem is updated, because the old object is still needed to take its
  // highlight off. Looking steadily at one object makes no highlight calls.
  if (looked != RaycastItem.get()) {
    InteractionHighlight::set(RaycastItem.get(), false);
    InteractionHighlight::set(looked, true);
  }
  if (looked) {
    RaycastItem = eng::Ref<eng::GameObject>(*looked);
    if (eng::GameObject* b = InterectionBtn.get()) b->setActive(true);
  } else {
    RaycastItem = {};
    if (eng::GameObject* b = InterectionBtn.get()) b->setActive(false);
  }
}

void RayCastFromPlayer::InterectionButton() {
  if (eng::GameObject* item = RaycastItem.get())
    if (auto* op = item->getComponent<H_DoOperation>()) op->DoOperation();
  // Read again because DoOperation may have changed what the reference holds; an item can carry
  // both components, one or neither.
  if (eng::GameObject* item = RaycastItem.get())
    if (auto* shock = item->getComponent<APPLYSHOCK>()) shock->DoShock();
}

GLOOM_COMPONENT(RayCastFromPlayer, eng::Component);
