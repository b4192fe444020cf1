/*
 * Swaps the arrow camera for the final arrow while the player is inside the volume. Entry makes
 * the swap only if the player's `origin` object is active, and leaving undoes it, taking the final
 * arrow's own active state as the record that a swap was made.
 */
#include "hints/final_position_arrow.h"

#include "engine/core/world.h"
#include "player/player_controller.h"

void FinalPositionArrow::reflect(eng::TypeBuilder<FinalPositionArrow>& t) {
  t.field("FinalArrow", &FinalPositionArrow::FinalArrow);
}

void FinalPositionArrow::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("Player")) return;
  auto* pc = other.gameObject().getComponent<PlayerController>();
  eng::GameObject* arrow = pc ? pc->origin.get() : nullptr;
  if (!arrow || !arrow->activeSelf()) return;
  if (eng::GameObject* f = FinalArrow.get()) f->setActive(true);
  // pc cannot be null here, since the arrow tested above was read through it.
  if (eng::GameObject* cam = pc->ArrowCam.get()) cam->setActive(false);
}

void FinalPositionArrow::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag("Player")) return;
  eng::GameObject* f = FinalArrow.get();
  // An inactive final arrow means entry swapped nothing, so the camera must not be switched on.
  if (!f || !f->activeSelf()) return;
  f->setActive(false);
  if (auto* pc = other.gameObject().getComponent<PlayerController>())
    if (eng::GameObject* cam = pc->ArrowCam.get()) cam->setActive(true);
}

GLOOM_COMPONENT(FinalPositionArrow, eng::Component);
