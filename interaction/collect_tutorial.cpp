/*
 * Holds the player still from approach to pick-up: OnApproach stops movement and rotation, and
 * only onInteraction gives the speeds back here.
 */
#include "interaction/collect_tutorial.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "interaction/inventory.h"
#include "player/player_controller.h"

void CollectTutorial::reflect(eng::TypeBuilder<CollectTutorial>&) {}

void CollectTutorial::OnApproach(eng::Component& other) {
  if (!other.gameObject().compareTag("PlayerCam")) return;
  eng::log::info("watching");
  Interactable::OnApproach(other);
  if (PlayerController* pc = playerController.get()) pc->StopMovementAndRotation();
  // Grown after the stop, to 15 units along each axis; the size is not put back on collection.
  if (auto* box = getComponent<eng::BoxCollider>()) box->size = eng::Vec3(15, 15, 15);
  if (mObject) eng::tween::lookAt(other.gameObject().transform(), mObject->transform().position(), 1.0f);
}

// The inherited leave handling is skipped as well, so the offer made on approach is not withdrawn
// from here.
void CollectTutorial::OnLeave(eng::Component&) {}

void CollectTutorial::onInteraction() {
  ToolCollection::onInteraction();
  if (Inventory* inv = inventory()) inv->AddTool(toolId);  // already held: changes nothing
  if (PlayerController* pc = playerController.get()) pc->ResetMovementAndRotationSpeeds();
}

GLOOM_COMPONENT(CollectTutorial, ToolCollection);
