#pragma once
// Triggers of the level script kit: components that act when a tagged collider enters or leaves
// their trigger volume (or touches them), and the fixed camera that takes over when Gloomling
// arrives. The tag is that of the entering collider's object.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}
class EndCutScene;

// Trigger entry and solid contact alike.
class ContactTrigger : public eng::Component {
 public:
  void onTriggerEnter(eng::Component& other) override { entered(other.gameObject()); }
  void onContact(const eng::Contact& c) override {
    if (c.other) entered(c.other->gameObject());
  }

 protected:
  virtual void entered(eng::GameObject& other) = 0;
};

class CollisionObjectEnabler : public ContactTrigger {
 public:
  eng::Ref<eng::GameObject> ObjectToEnable;
  static void reflect(eng::TypeBuilder<CollisionObjectEnabler>& t);

 protected:
  void entered(eng::GameObject& other) override;
};

class TriggerActivationObject : public ContactTrigger {
 public:
  std::vector<eng::Ref<eng::GameObject>> ObjectsToBeEnabled;
  static void reflect(eng::TypeBuilder<TriggerActivationObject>& t);

 protected:
  void entered(eng::GameObject& other) override;
};

class EnableCinematic : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Cinematic;
  bool Disable = false;
  static void reflect(eng::TypeBuilder<EnableCinematic>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class RemoveBoundary : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Boundary;
  static void reflect(eng::TypeBuilder<RemoveBoundary>& t);
  void onTriggerEnter(eng::Component& other) override;
};

// Removes the copy of itself that walks in (an object of the same name), once.
class DisableMyReplica : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DisableMyReplica>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class ExitCollider : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> internalSound;
  eng::Ref<eng::GameObject> entranceCollider;
  std::string exitSound;  // a clip played once where this object stands
  static void reflect(eng::TypeBuilder<ExitCollider>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};

class SelfTalkOnStart : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> selfTalkDialogue;
  static void reflect(eng::TypeBuilder<SelfTalkOnStart>& t);
  void onTriggerLeave(eng::Component& other) override;
};

class GraveSoundEffect : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<GraveSoundEffect>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class RootMotionOn : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<RootMotionOn>& t);
  void onTriggerEnter(eng::Component& other) override;
};

// Chooses the room camera the capture cut-scene shows from.
class RoomCameraSelectors : public eng::Component {
 public:
  eng::Ref<EndCutScene> endCutScene;
  eng::Ref<eng::GameObject> myCameraToEnable;
  static void reflect(eng::TypeBuilder<RoomCameraSelectors>& t);
  void onTriggerEnter(eng::Component& other) override;
};

class DetectPinObject : public eng::Component {
 public:
  eng::Vec3 pinObjectPosition;
  static void reflect(eng::TypeBuilder<DetectPinObject>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void PlacePinObject();
};

// Switches from the player's view to a fixed camera when Gloomling arrives.
class TurnOnCamera : public eng::Component {
 public:
  bool DisablePlayerCam = true;
  bool shouldPlayerCamOn = false;
  eng::Ref<eng::GameObject> CameraToOn, CameraToOff;
  bool IsDisableObjects = false;
  bool IsEnableObjects = false;
  int disabletry = 1;
  // Shared by every TurnOnCamera for the whole run of the app.
  static inline int deactivations = 1;

  static void reflect(eng::TypeBuilder<TurnOnCamera>& t);
  void onActivate() override;
  void onDeactivate() override;
  void onTriggerEnter(eng::Component& other) override;
};
