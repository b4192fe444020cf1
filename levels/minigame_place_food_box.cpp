/*
 * Throws a copy of the FoodBox template from this object's position, along its forward axis; each
 * call makes another box.
 */
#include "levels/minigame_place_food_box.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/constant.h"

void PlaceFoodBox::reflect(eng::TypeBuilder<PlaceFoodBox>& t) {
  t.field("FoodBox", &PlaceFoodBox::FoodBox).method("ThrowBox", &PlaceFoodBox::ThrowBox);
}

void PlaceFoodBox::ThrowBox() {
  eng::GameObject* proto = FoodBox.get();
  if (!proto) {
    eng::log::error("Level " + std::to_string(Constant::CurrLevel) + ": PlaceFoodBox on '" + gameObject().name() +
                    "' has no FoodBox template; nothing thrown");
    return;
  }
  eng::GameObject& box = world().instantiate(*proto, transform().position(), transform().rotation());
  // Switching the copy on lets the template itself stay inactive in the scene.
  box.setActive(true);
  // A box without a Rigidbody simply appears here, unpushed.
  if (auto* rb = box.getComponent<eng::Rigidbody>()) rb->addForce(transform().forward() * kThrowForce);
}

GLOOM_COMPONENT(PlaceFoodBox, eng::Component);
