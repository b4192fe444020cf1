/*
 * Turns a pick-up into a key id held by the manager. The lookup by tag runs at creation and again
 * on collection if it found nothing, so a manager that appears later is still used.
 */
#include "interaction/collectable.h"

#include "engine/core/world.h"
#include "game/game_manager_script.h"

void Collectable::reflect(eng::TypeBuilder<Collectable>& t) {
  t.field("ObjectID", &Collectable::ObjectID)
      .field("isFinaleObject", &Collectable::isFinaleObject)
      .field("gameManager", &Collectable::gameManager)
      .method("onCollection", &Collectable::onCollection);
}

void Collectable::onCreate() {
  if (!gameManager)
    if (eng::GameObject* m = world().findWithTag("Manager"))
      gameManager = eng::Ref<GameManagerScript>(m->getComponent<GameManagerScript>());
}

void Collectable::onCollection() {
  // The call is virtual: a subclass that overrides onCreate has all of its own version run again
  // here.
  if (!gameManager) onCreate();
  if (GameManagerScript* m = gameManager.get()) m->AddKeyToInventory(ObjectID);
}

GLOOM_COMPONENT(Collectable, eng::Component);
