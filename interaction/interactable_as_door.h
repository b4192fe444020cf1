#pragma once
// An interactable that shuts a door: it is offered only once it knows its door, which it learns from
// the door's collider in its volume (tagged "door", or "Door" as the house tags its doors). Its
// action swings that door shut with the door's sound (when `mObject` is set, as the pick-up effect).
// House doors' volumes sit on the "DoorVolume" layer, which does not meet the "Trigger" layer: the
// closer's own volume goes on a layer that does (the default one).

#include "engine/core/game_object.h"
#include "interaction/interactable.h"

namespace eng {
class SoundSource;
}
class DoorManual;

class InteractableAsDoor : public Interactable {
 public:
  eng::Ref<DoorManual> doorManual;
  eng::Ref<eng::SoundSource> soundForDoor;

  static void reflect(eng::TypeBuilder<InteractableAsDoor>& t);
  void onTriggerEnter(eng::Component& other) override;
  void OnApproach(eng::Component& other) override;
  eng::Routine CollectObject(eng::Ref<eng::GameObject> collectObj) override;
};
