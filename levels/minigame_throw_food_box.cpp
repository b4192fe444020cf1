/*
 * Each activation looks up the object tagged "PlayerCam" and asks its PlaceFoodBox to do the
 * throw; this component holds no template or force of its own. Without a placer the activation
 * only logs an error.
 */
#include "levels/minigame_throw_food_box.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "levels/minigame_place_food_box.h"

void ThrowFoodBox::reflect(eng::TypeBuilder<ThrowFoodBox>&) {}

void ThrowFoodBox::onActivate() {
  eng::GameObject* cam = world().findWithTag("PlayerCam");
  PlaceFoodBox* placer = cam ? cam->getComponent<PlaceFoodBox>() : nullptr;
  if (placer) placer->ThrowBox();
  else eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": ThrowFoodBox on '" + gameObject().name() +
                       "': the player's view has no PlaceFoodBox");
}

GLOOM_COMPONENT(ThrowFoodBox, eng::Component);
