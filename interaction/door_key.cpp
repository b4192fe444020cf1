#include "interaction/door_key.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/constant.h"
#include "game/game_manager_script.h"
#include "game/sound_manager.h"

namespace {
// The HUD's shared interaction button goes by this name in every gameplay scene.
constexpr const char* kInteractionButton = "InterectiveBtn";
}  // namespace

void DoorKey::reflect(eng::TypeBuilder<DoorKey>& t) {
  t.field("ObjectID", &DoorKey::ObjectID)
      .field("gameManager", &DoorKey::gameManager)
      .method("onCollection", &DoorKey::onCollection);
}

void DoorKey::onCreate() {
  if (!gameManager)
    if (eng::GameObject* m = world().findWithTag(Constant::TAG::MANAGER))
      gameManager = eng::Ref<GameManagerScript>(m->getComponent<GameManagerScript>());
}

eng::GameObject* DoorKey::button() {
  eng::GameObject* hud = world().findWithTag(Constant::TAG::HUD);
  eng::Transform* b = hud ? hud->transform().findDeep(kInteractionButton) : nullptr;
  return b ? &b->gameObject() : nullptr;
}

void DoorKey::release() {
  if (!offered_) return;
  offered_ = false;
  if (eng::GameObject* b = button()) {
    if (auto* btn = b->getComponent<eng::Button>()) btn->clicked.remove(listener_);
    b->setActive(false);
  }
}

void DoorKey::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM) || offered_) return;
  eng::GameObject* b = button();
  auto* btn = b ? b->getComponent<eng::Button>() : nullptr;
  if (!btn) return;
  // The last thing approached owns the button: earlier run-time offers are dropped.
  btn->clicked.removeAll();
  listener_ = btn->clicked.add([this] { onCollection(); }, this);
  offered_ = true;
  b->setActive(true);
}

void DoorKey::onTriggerLeave(eng::Component& other) {
  if (other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) release();
}

void DoorKey::onCollection() {
  if (GameManagerScript* m = gameManager.get()) m->AddKeyToInventory(ObjectID);
  else eng::log::error("DoorKey \"" + gameObject().name() + "\": no manager (tag \"Manager\") to keep the key");
  if (auto* s = world().findObjectOfType<SoundManager>()) s->PlaySound(SoundManager::SoundEfect::CARD_COLLECTION);
  release();
  gameObject().setActive(false);
}

GLOOM_COMPONENT(DoorKey, eng::Component);
