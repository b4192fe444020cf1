/*
 * Registers the spray can, which adds nothing to Interactable but its type.
 */
#include "interaction/spray_paint.h"

void SprayPaint::reflect(eng::TypeBuilder<SprayPaint>&) {}

GLOOM_COMPONENT(SprayPaint, Interactable);
