/*
 * Locks a door and opens it for a player who holds the right key. onCreate finds the shared
 * managers, picks the key's place and locks a door set in the data; onTriggerEnter can also learn
 * the door from its collider. When the player's camera enters, the HUD is handed this object for
 * its unlock button, and OpenDoor then makes the actual key check. chosen_ stays null when there
 * is no key place, which withholds the button and makes OpenDoor fail.
 */
#include "interaction/open_door_by_key.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "game/sound_manager.h"
#include "hud/hud.h"
#include "interaction/door_manual.h"

void OpenDoorByKey::reflect(eng::TypeBuilder<OpenDoorByKey>& t) {
  t.field("doorObject", &OpenDoorByKey::doorObject)
      .field("KeyID", &OpenDoorByKey::KeyID)
      .field("gameManager", &OpenDoorByKey::gameManager)
      .field("soundObject", &OpenDoorByKey::soundObject)
      .field("keys", &OpenDoorByKey::keys)
      .field("Hud", &OpenDoorByKey::Hud)
      .method("OpenDoor", &OpenDoorByKey::openDoorByName)
      .method("PlaySoundDoorOpen", &OpenDoorByKey::PlaySoundDoorOpen);
}

void OpenDoorByKey::onCreate() {
  if (!gameManager)
    if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
      gameManager = eng::Ref<GameManagerScript>(m->getComponent<GameManagerScript>());
  if (!soundObject) soundObject = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
  if (!Hud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) Hud = eng::Ref<HUD>(h->getComponent<HUD>());
  const std::string where = describeObject(gameObject());
  // Only places that exist count; the key shows at one of them.
  std::vector<eng::GameObject*> places;
  for (auto& k : keys)
    if (eng::GameObject* g = k.get()) places.push_back(g);
  if (places.empty()) {
    eng::log::error("OpenDoorByKey (" + where + "): no key place in \"keys\"; the door stays locked for good");
  } else {
    // With keys holding A, an empty entry and C, places is {A, C} and the draw is over range(0,
    // 2), so an empty entry cannot be picked.
    eng::GameObject* pick = places[static_cast<size_t>(eng::random().range(0, static_cast<int>(places.size())))];
    chosen_ = eng::Ref<eng::GameObject>(pick);
    pick->setActive(true);
  }
  if (eng::GameObject* d = doorObject.get()) {
    if (!d->getComponent<DoorManual>())
      eng::log::error("OpenDoorByKey (" + where + "): the door \"" + d->name() + "\" has no DoorManual");
    else
      lock(*d);
  }
}

// The door locked last is the one OpenDoor acts on, as doorObject is replaced here. An open door
// is shut first, and isOpen has to be cleared because onTriggerEnter takes a set isOpen to mean
// already unlocked and would not offer the button.
void OpenDoorByKey::lock(eng::GameObject& door) {
  DoorManual* manual = door.getComponent<DoorManual>();
  if (!manual) return;
  doorObject = eng::Ref<eng::GameObject>(door);
  if (manual->isOpen) {
    manual->isOpen = false;
    manual->CloseDoorManually();
  }
  manual->isClosedDoor = true;
}

void OpenDoorByKey::play(int effect) {
  // Looked up again here in case no SoundManager existed yet when onCreate ran.
  if (!soundObject) soundObject = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
  if (SoundManager* s = soundObject.get()) s->PlaySoundFrom(effect, transform().position());
}

void OpenDoorByKey::onTriggerEnter(eng::Component& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag(Constant::TAG::DOOR) && o.getComponent<DoorManual>()) lock(o);
  if (!o.compareTag(Constant::TAG::PLAYER_CAM)) return;
  eng::GameObject* d = doorObject.get();
  // The key itself is not checked here: the button appears without it, and OpenDoor answers with
  // the locked sound.
  if (!d || !d->getComponent<DoorManual>() || !chosen_) return;
  if (DoorManual* m = d->getComponent<DoorManual>(); m->isOpen) return;  // already unlocked
  if (HUD* h = Hud.get()) h->EnableUnlockKeyBtn(this);
}

void OpenDoorByKey::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM) || !chosen_) return;
  if (HUD* h = Hud.get()) h->DisableUnlockKeyBtn(this);
}

bool OpenDoorByKey::OpenDoor() {
  const GameManagerScript* manager = gameManager.get();
  eng::GameObject* door = doorObject.get();
  DoorManual* manual = door ? door->getComponent<DoorManual>() : nullptr;
  // A door with no key place cannot be opened: there is no key to hold.
  if (!manager || !manual || !chosen_ || !manual->usable() || !manager->hasKey(KeyID)) {
    // A missing manager or door, or a door that is not usable, is answered in the same way as a
    // missing key.
    play(static_cast<int>(SoundManager::SoundEfect::DOOR_LOCK));
    return false;
  }
  play(static_cast<int>(SoundManager::SoundEfect::UNLOCKING_WITH_KEY));
  // The call is made by name, so the string must match the entry in reflect. The door starts to
  // open at once, and its opening sound follows the unlocking sound two seconds later.
  callLater("PlaySoundDoorOpen", kOpenSoundDelay);
  manual->OpenDoor(true);
  return true;
}

void OpenDoorByKey::PlaySoundDoorOpen() { play(static_cast<int>(SoundManager::SoundEfect::DOOR_OPEN)); }

GLOOM_COMPONENT(OpenDoorByKey, eng::Component);
