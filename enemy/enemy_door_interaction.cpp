/*
 * Opens a door for enemies and NPCs that enter its volume and closes it when the last one has
 * gone. inside_ holds who is there, and the open state is kept in DoorManual's isOpen, so both
 * components work from one flag. OpenDoor and CloseDoor move one or two leaves by swinging or
 * sliding, and switch the panels' solidity around the movement. A fridge swings a single leaf and
 * leaves that flag alone.
 */
#include "enemy/enemy_door_interaction.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "interaction/door_manual.h"

void EnemyDoorInteraction::reflect(eng::TypeBuilder<EnemyDoorInteraction>& t) {
  t.field("doorObj", &EnemyDoorInteraction::doorObj)
      .field("doorPivot", &EnemyDoorInteraction::doorPivot)
      .field("doorPivot2", &EnemyDoorInteraction::doorPivot2)
      .field("isSlider", &EnemyDoorInteraction::isSlider)
      .field("isFridge", &EnemyDoorInteraction::isFridge)
      .field("isBathroom", &EnemyDoorInteraction::isBathroom)
      .method("OpenDoor", &EnemyDoorInteraction::OpenDoor)
      .method("CloseDoor", &EnemyDoorInteraction::CloseDoor)
      .method("TempClose", &EnemyDoorInteraction::TempClose)
      .method("enableDoorCollider", &EnemyDoorInteraction::enableDoorCollider);
}

namespace {
bool isCharacter(const eng::GameObject& g) {
  return g.compareTag(Constant::TAG::ENEMY) || g.compareTag(Constant::TAG::NPC);
}
void rotate(eng::GameObject* leaf, eng::Vec3 to) {
  if (leaf) eng::tween::localRotateTo(leaf->transform(), to, EnemyDoorInteraction::kSwingTime);
}
void slide(eng::GameObject* leaf, eng::Vec3 to) {
  if (leaf) eng::tween::localMoveTo(leaf->transform(), to, EnemyDoorInteraction::kSwingTime);
}
}  // namespace

void EnemyDoorInteraction::onTriggerEnter(eng::Component& other) {
  if (!isCharacter(other.gameObject())) return;
  // Read before the newcomer is added, since afterwards the list is no longer empty.
  const bool first = inside_.empty();
  eng::GameObject* who = &other.gameObject();
  // A character may enter more than once, for instance with several colliders, but is listed once,
  // so a single removal clears it.
  if (std::none_of(inside_.begin(), inside_.end(), [who](const auto& g) { return g.get() == who; }))
    inside_.push_back(eng::Ref<eng::GameObject>(who));
  if (first) OpenDoor();
}

void EnemyDoorInteraction::onTriggerLeave(eng::Component& other) {
  if (!isCharacter(other.gameObject())) return;
  eng::GameObject* who = &other.gameObject();
  // Characters that vanished without leaving (destroyed, deactivated) no longer hold the door.
  inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                               [who](const eng::Ref<eng::GameObject>& g) {
                                 return !g || g.get() == who || !g->activeInHierarchy();
                               }),
                inside_.end());
  // If A and then B enter, only A's entry opens the door; A leaving changes nothing, and B leaving
  // closes it.
  if (inside_.empty()) CloseDoor();
}

bool EnemyDoorInteraction::opened() const {
  const DoorManual* d = doorObj.get();
  return d && d->isOpen;
}

void EnemyDoorInteraction::setOpened(bool on) {
  if (DoorManual* d = doorObj.get()) d->isOpen = on;
}

void EnemyDoorInteraction::OpenDoor() {
  // A door whose level data is broken opens for nobody.
  if (const DoorManual* d = doorObj.get(); d && !d->usable()) return;
  if (isFridge) {
    rotate(doorPivot.get(), {0, 0, -90});
    return;
  }
  // A door already open, whoever opened it, is not moved again.
  if (opened()) return;
  if (isSlider) {
    // The leaves part in opposite directions, each 1.3 along its local x from the closed position
    // at zero.
    slide(doorPivot2.get(), {-1.3f, 0, 0});
    slide(doorPivot.get(), {1.3f, 0, 0});
  } else {
    if (eng::GameObject* p = doorPivot.get()) {
      // Once it stands open its panel makes way, as a door the player opened does.
      eng::Ref<DoorManual> door = doorObj;
      eng::tween::localRotateTo(p->transform(), isBathroom ? eng::Vec3(0, 0, 90) : eng::Vec3(0, 90, 0), kSwingTime)
          .then([door] {
            // The door may have been closed again during the swing; checking isOpen keeps the
            // panels solid then. The captured reference also covers a door that is gone by that
            // time.
            if (DoorManual* d = door.get(); d && d->isOpen) d->setPanelsSolid(false);
          });
    }
    rotate(doorPivot2.get(), {0, -90, 0});
  }
  setOpened(true);
}

void EnemyDoorInteraction::CloseDoor() {
  if (isFridge) {
    rotate(doorPivot.get(), {0, 0, 0});
    return;
  }
  if (!opened()) return;
  // The panels turn solid before the leaves start back, not once they are shut.
  if (DoorManual* d = doorObj.get()) d->setPanelsSolid(true);
  if (isSlider) {
    slide(doorPivot2.get(), {0, 0, 0});
    slide(doorPivot.get(), {0, 0, 0});
  } else {
    if (eng::GameObject* p = doorPivot.get()) {
      // The swing can outlast this component, so the callback holds a reference it can test
      // instead of a bare this.
      eng::Ref<EnemyDoorInteraction> self(this);
      eng::tween::localRotateTo(p->transform(), {0, 0, 0}, kSwingTime).then([self] {
        if (EnemyDoorInteraction* e = self.get()) e->enableDoorCollider();
      });
    }
    rotate(doorPivot2.get(), {0, 0, 0});
  }
  // Set as the movement starts, so a character entering while the door is still closing opens it
  // again.
  setOpened(false);
}

// Moves both leaves to the closed position without touching isOpen or the panels.
void EnemyDoorInteraction::TempClose() {
  slide(doorPivot2.get(), {0, 0, 0});
  slide(doorPivot.get(), {0, 0, 0});
}

GLOOM_COMPONENT(EnemyDoorInteraction, eng::Component);
