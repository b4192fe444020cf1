/*
 * Keeps the `isOpen` flag, the panels' swing and the navigation gate in step. OpenDoor and
 * CloseDoor add sound and HUD buttons, set the flag, then hand over to OpenDoorManually and
 * CloseDoorManually for the swing. onLateFrame copies the flag to the gate, so code that writes
 * `isOpen` directly need not touch the gate itself. A missing first pivot sets `broken_`, which
 * holds the gate closed whatever the flag says.
 */
#include "interaction/door_manual.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_gate.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "game/sound_manager.h"
#include "hud/hud.h"

void DoorManual::reflect(eng::TypeBuilder<DoorManual>& t) {
  t.field("CloseDoormanual", &DoorManual::CloseDoormanual)
      .field("dooropened", &DoorManual::dooropened)
      .field("mHud", &DoorManual::mHud)
      .field("soundObject", &DoorManual::soundObject)
      .field("doorOpenTime", &DoorManual::doorOpenTime)
      .field("doorCloseTime", &DoorManual::doorCloseTime)
      .field("isOpen", &DoorManual::isOpen)
      .field("key", &DoorManual::key)
      .field("isClosedDoor", &DoorManual::isClosedDoor)
      .field("doorPivot", &DoorManual::doorPivot)
      .field("doorPivot2", &DoorManual::doorPivot2)
      .field("doorOpeningValue", &DoorManual::doorOpeningValue)
      .field("door2OpeningValue", &DoorManual::door2OpeningValue)
      .field("doorClosingValue", &DoorManual::doorClosingValue)
      .field("door2ClosingValue", &DoorManual::door2ClosingValue)
      .method("InterActDoor", &DoorManual::InterActDoor)
      .method("OpenDoor", &DoorManual::openDoorByName)
      .method("CloseDoor", &DoorManual::CloseDoor)
      .method("OpenDoorManually", &DoorManual::OpenDoorManually)
      .method("CloseDoorManually", &DoorManual::CloseDoorManually);
}

// Each parent's name is put in front while walking up, so Panel under Door under Level04 gives
// "Level04/Door/Panel". The last object reached is the root, whose name selects the content file.
std::string describeObject(const eng::GameObject& g) {
  std::string path = g.name();
  const eng::Transform* t = g.transform().parent();
  const eng::GameObject* root = &g;
  for (; t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
    root = &t->gameObject();
  }
  // Only seven-character names starting with "Level" match: "Level04" yields "04", while "Level4"
  // falls through to the plain path. The last two characters are not checked to be digits.
  const std::string& r = root->name();
  // Level templates are named after their file (Level04 is content/levels/level04.json).
  if (r.size() == 7 && r.rfind("Level", 0) == 0) return "content/levels/level" + r.substr(5) + ".json, object " + path;
  if (r == "House") return "content/house/house.json, object " + path;
  return "object " + path;
}

std::string DoorManual::describe() const { return describeObject(gameObject()); }

void DoorManual::onCreate() {
  if (!mHud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) mHud = eng::Ref<HUD>(h->getComponent<HUD>());
  if (!soundObject) soundObject = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
  // Limits the pivot check to the first onCreate: a repeated call logs nothing more, and a pivot
  // set afterwards does not clear `broken_`.
  if (!checked_) {
    checked_ = true;
    if (!doorPivot) {
      broken_ = true;
      isOpen = false;
      eng::log::error("DoorManual (" + describe() +
                      "): \"doorPivot\" is missing; the door stays closed and opens for nobody");
    }
  }
  syncGate();
}

// Searches again while `mHud` is unset, so a HUD created after the door is still found. The result
// can be null, and callers have to test it.
HUD* DoorManual::hud() {
  if (!mHud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) mHud = eng::Ref<HUD>(h->getComponent<HUD>());
  return mHud.get();
}

void DoorManual::play(int effect) {
  if (!soundObject) soundObject = eng::Ref<SoundManager>(world().findObjectOfType<SoundManager>());
  if (SoundManager* s = soundObject.get()) s->PlaySoundFrom(effect, transform().position());
}

// Others write isOpen directly (Gloomling's door volumes, set-pieces): the doorway follows the flag.
void DoorManual::syncGate() {
  if (auto* gate = getComponent<eng::NavGate>()) gate->setClosed(broken_ || !isOpen);
}

void DoorManual::onLateFrame() {
  // Undoes a direct write to the flag, so IsOpenDoor does not go on reporting a broken door as
  // open.
  if (broken_) isOpen = false;
  syncGate();
}

// The flag changes when a swing starts, not when it ends, so a press in mid-swing asks for the
// opposite move.
void DoorManual::InterActDoor() {
  if (isOpen) CloseDoor();
  else OpenDoor(false);
}

void DoorManual::OpenDoor(bool) {
  if (broken_) return;
  play(static_cast<int>(SoundManager::SoundEfect::OPEN_DOOR));
  if (HUD* h = hud()) {
    h->hideDoorButton(this);
    h->showDoorCloseButton(this);
  }
  // Set before the swing because OpenDoorManually syncs the gate from this flag; the other way
  // round, the doorway would stay shut until the next onLateFrame.
  isOpen = true;
  OpenDoorManually();
}

void DoorManual::CloseDoor() {
  if (broken_) return;
  play(static_cast<int>(SoundManager::SoundEfect::CLOSE_DOOR));
  if (HUD* h = hud()) {
    h->hideDoorButton(this);
    h->showDoorOpenButton(this);
  }
  isOpen = false;
  CloseDoorManually();
}

// Triggers under the pivots are left as they are, and an absent second pivot is passed over.
void DoorManual::setPanelsSolid(bool solid) {
  for (eng::GameObject* pivot : {doorPivot.get(), doorPivot2.get()})
    if (pivot)
      for (auto* c : pivot->getComponentsInChildren<eng::Collider>(true))
        if (!c->isTrigger) c->setEnabled(solid);
}

// Leaves `isOpen` to the caller: with the flag still false the panels swing, but the gate stays
// closed and the colliders stay solid.
void DoorManual::OpenDoorManually() {
  if (broken_) return;
  const auto swing = [this](eng::GameObject* panel, eng::Vec3 to) {
    if (!panel) return;
    dooropened = true;
    // The callback runs after `doorOpenTime`, when the door may be gone or shut again. The Ref
    // covers the first case; testing `isOpen` covers the second, so a door closed one second into
    // a two-second swing keeps its solid panels.
    eng::Ref<DoorManual> self(this);
    eng::tween::localRotateTo(panel->transform(), to, doorOpenTime).then([self] {
      if (DoorManual* d = self.get(); d && d->isOpen) d->setPanelsSolid(false);
    });
  };
  swing(doorPivot.get(), doorOpeningValue);
  swing(doorPivot2.get(), door2OpeningValue);
  syncGate();
}

void DoorManual::CloseDoorManually() {
  // Done before the tweens start, so the panels block from the first moment of closing rather than
  // from its end.
  setPanelsSolid(true);
  const auto swing = [this](eng::GameObject* panel, eng::Vec3 to) {
    if (!panel) return;
    eng::tween::localRotateTo(panel->transform(), to, doorCloseTime);
  };
  swing(doorPivot.get(), doorClosingValue);
  swing(doorPivot2.get(), door2ClosingValue);
  syncGate();
}

void DoorManual::ShutNow() {
  isOpen = false;
  const auto shut = [](eng::GameObject* panel, eng::Vec3 to) {
    if (!panel) return;
    // A swing still running would go on turning the panel away from the closed angles set next, so
    // it is ended first.
    eng::tween::killAll(*panel);
    panel->transform().setLocalEulerAngles(to);
  };
  setPanelsSolid(true);
  shut(doorPivot.get(), doorClosingValue);
  shut(doorPivot2.get(), door2ClosingValue);
  syncGate();
}

void DoorManual::onTriggerEnter(eng::Component& other) {
  if (broken_) return;
  const eng::GameObject& o = other.gameObject();
  // This branch tests neither `key` nor `isClosedDoor`, so locked and key doors swing for the
  // enemy too, without sound or a change of buttons.
  if (o.compareTag(Constant::TAG::ENEMY)) {
    isOpen = true;
    OpenDoorManually();
  } else if (o.compareTag(Constant::TAG::PLAYER_CAM) && !isClosedDoor && !key) {
    eng::log::info("ENTER FROM DOOR");
    if (HUD* h = hud()) {
      if (isOpen) h->showDoorCloseButton(this);
      else h->showDoorOpenButton(this);
    }
  }
}

// Only the tag is tested, so the HUD call is also made on leaving a door that offered no button.
void DoorManual::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag(Constant::TAG::PLAYER_CAM)) return;
  if (HUD* h = hud()) h->CLOSEBUTTONSDEACTIVE();
}

GLOOM_COMPONENT(DoorManual, eng::Component);
