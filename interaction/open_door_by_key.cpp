#include "interaction/open_door_by_key.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "interaction/door_manual.h"

void OpenDoorByKey::reflect(eng::TypeBuilder<OpenDoorByKey>& t) {
  t.field("doorObject", &OpenDoorByKey::doorObject)
      .field("KeyID", &OpenDoorByKey::KeyID)
      .field("gameManager", &OpenDoorByKey::gameManager)
      .field("keys", &OpenDoorByKey::keys)
      .method("OpenDoor", &OpenDoorByKey::openDoorByName);
}

void OpenDoorByKey::onCreate() {
  if (!gameManager)
    if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
      gameManager = eng::Ref<GameManagerScript>(m->getComponent<GameManagerScript>());
}

// The unlocking and locked sounds come with the doors' own work, through the sound manager.
bool OpenDoorByKey::OpenDoor() {
  const GameManagerScript* manager = gameManager.get();
  if (!manager || !manager->hasKey(KeyID)) return false;
  eng::GameObject* door = doorObject.get();
  DoorManual* manual = door ? door->getComponent<DoorManual>() : nullptr;
  if (!manual) {
    // A key door without its door is a scene-data fault: say which volume it is.
    eng::log::error("OpenDoorByKey \"" + gameObject().name() + "\": no door with a DoorManual to open");
    return false;
  }
  manual->OpenDoor(true);
  return true;
}

GLOOM_COMPONENT(OpenDoorByKey, eng::Component);
