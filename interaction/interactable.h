#pragma once
// Something the player can pick up or use: a scene object with a trigger volume. When the player's
// camera comes into the volume and nothing stands between the object and the player, the HUD's one
// shared interaction button is offered for it; a tap runs the object's action (a design event, the
// enemy's encounter timer, the next hint, the win, the pick-up effect flying the object to the
// camera). Tools, tool placers and doors are subclasses.
//
// The button is shared: the last object approached owns it. While the player stands in the volumes
// of several objects, leaving one gives the button back to the one the player is still at instead of
// taking it away.
//
// A player who comes into the volume with something between them and the object (round a corner,
// past the cage it stood behind) gets the button as soon as the object comes into sight, without
// stepping out and in again.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/run_state.h"
#include "engine/ui/listeners.h"

namespace eng {
class Collider;
class Button;
}  // namespace eng
class HUD;
class Inventory;
class PlayerController;
class HintManager;
class SoundManager;

// The camera that came into the volume while the object was out of its sight, and when to look again.
struct InteractableRun {
  eng::Ref<eng::GameObject> unseenBy;
  float lookAgainIn = 0;
};

class Interactable : public eng::Component, private eng::FreshOnCopy<InteractableRun> {
 public:
  int hintIndexAfterAction = -1;
  int enemyEncounterResetValue = 0;
  float waitTimeForLevelComplete = 2;
  float targetEnableTime = 0;
  float mObjectTime = 0;
  bool isTutorial = false;
  bool preciseInteraction = true;
  bool shouldUpdateHint = true;
  bool showLevelComplete = false;
  bool shouldSendLog = false;
  bool shouldResetEnemyEncounterTimer = false;
  bool shouldStopEnemyEncounterCode = false;
  std::string logEvent;
  // The HUD's shared button; found by its name "InterectiveBtn" under the HUD when not set.
  eng::Ref<eng::GameObject> interactionBtn;
  eng::Ref<eng::GameObject> playerCam;  // the camera object that came in
  eng::Ref<eng::GameObject> mObject;
  eng::Ref<eng::GameObject> player;  // the "PlayerCam" object, turned towards the object in tutorials
  eng::Ref<eng::GameObject> relatedParticle;
  eng::Ref<eng::GameObject> targetParticle;
  eng::Ref<eng::Collider> objCol;
  eng::Ref<HUD> mHud;
  eng::Ref<Inventory> myInventory;
  eng::Ref<PlayerController> playerController;
  eng::Ref<HintManager> hintManager;
  eng::Ref<SoundManager> soundObject;

  static void reflect(eng::TypeBuilder<Interactable>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override { OnApproach(other); }
  void onTriggerLeave(eng::Component& other) override;
  void onFrame() override;
  void onDestroy() override;

  // The action, bound to the interaction button while the player is near.
  virtual void onInteraction();
  // The pick-up effect: up, halfway to the camera, gone.
  virtual eng::Routine CollectObject(eng::Ref<eng::GameObject> collectObj);
  virtual void OnApproach(eng::Component& other);
  virtual void OnLeave(eng::Component& other);
  void EnableTarget();

  // Whether the shared button is offered for this object right now.
  bool isOffered() const;

 protected:
  // True when a ray from this object towards the player's ray-cast point meets the player first.
  // `log` also names what the ray met (placers write it to the log).
  bool playerInSight(bool log = false) const;
  // The camera came in with the object out of sight: the approach is tried again once it is seen.
  void waitForSight(eng::Component& camera);
  // Binds the shared button to this object and shows it.
  void offerButton();
  // The button hidden; another object the player still stands at takes it back.
  void withdrawButton(bool hide);
  eng::Button* button();
  HintManager* hints();
  Inventory* inventory();
  void turnCameraTowards(eng::Vec3 point, float seconds);

  eng::ListenerId listener_;
};
