/*
 * When the enemy arrives, the view is moved and enlarged, the barrel is turned and the water is
 * shown, all in one call. Reaction then starts the ten-second wait that ends in LevelEnd, which
 * asks the HUD for the win without further delay.
 */
#include "levels/prank_basket_with_water.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "levels/prank_support.h"

void BasketWithWater::reflect(eng::TypeBuilder<BasketWithWater>& t) {
  t.field("Water", &BasketWithWater::Water)
      .field("barrel", &BasketWithWater::barrel)
      .field("particleEffect", &BasketWithWater::particleEffect)
      .method("Reaction", &BasketWithWater::Reaction)
      .method("LevelEnd", &BasketWithWater::LevelEnd);
}

void BasketWithWater::OnInteraction() {
  if (eng::GameObject* cam = world().findWithTag("SecondaryCamera"))
    if (eng::Transform* rig = cam->transform().parent()) {
      // The camera's parent is moved, not the camera, so the camera keeps its own offset from it.
      // Only x is kept; height and depth are fixed for the shot.
      const eng::Vec3 p = rig->position();
      rig->setPosition({p.x, 2.82f, 1.97f});
    }
  prank::enlargePictureInPicture(world());
  if (eng::GameObject* b = barrel.get()) {
    const eng::Vec3 e = b->transform().localEulerAngles();
    // The turn is relative to the barrel's present angle: from 30 degrees about x it goes to -90
    // in 0.7 seconds.
    eng::tween::localRotateTo(b->transform(), {e.x - 120.0f, e.y, e.z}, 0.7f);
  }
  if (eng::GameObject* p = particleEffect.get()) p->setActive(false);
  if (eng::GameObject* w = Water.get()) w->setActive(true);
  Reaction();
}

void BasketWithWater::Reaction() { callLater("LevelEnd", 10.0f); }

void BasketWithWater::LevelEnd() { prank::winAfter(*this, 0); }

GLOOM_COMPONENT(BasketWithWater, EnemyInteraction);
