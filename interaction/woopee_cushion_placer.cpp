/*
 * Extends the ordinary placement with a scripted throw: the player is halted, the camera turned to
 * the door, and the cushion found in the world is thrown after a delay.
 */
#include "interaction/woopee_cushion_placer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "interaction/open_door_by_key.h"
#include "interaction/woopee_cushion.h"
#include "player/player_controller.h"

void WoopeeCushionPlacer::reflect(eng::TypeBuilder<WoopeeCushionPlacer>& t) {
  t.field("CloseddoorReference", &WoopeeCushionPlacer::CloseddoorReference)
      .method("Throw", &WoopeeCushionPlacer::Throw)
      .method("UnlockDoor", &WoopeeCushionPlacer::UnlockDoor);
}

void WoopeeCushionPlacer::OnToolPlaced() {
  ToolPlacer::OnToolPlaced();
  if (PlayerController* pc = playerController.get()) pc->StopMovementAndRotation();
  if (OpenDoorByKey* door = CloseddoorReference.get()) turnCameraTowards(door->transform().position(), 1.0f);
  // ThrowWoopie queues the return of the player's speeds one second after the throw, so about 1.8
  // seconds after placement.
  callLater(&WoopeeCushionPlacer::Throw, 0.8f);
  callLater(&WoopeeCushionPlacer::UnlockDoor, 10.0f);
}

void WoopeeCushionPlacer::Throw() {
  if (auto* cushion = world().findObjectOfType<WoopeeCushion>()) cushion->ThrowWoopie();
}

GLOOM_COMPONENT(WoopeeCushionPlacer, ToolPlacer);
