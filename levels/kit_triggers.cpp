/*
 * The handlers here look at who crossed a trigger volume, by tag, by name or not at all, and then
 * switch objects, sounds, cameras or controls. Their targets come from the fields registered in
 * reflect() or are looked up in the world when the event happens. Several handlers finish by
 * switching off their own collider or object, so they stay quiet until something switches it back
 * on. TurnOnCamera also carries state from one object to the next, in a static count of
 * deactivations.
 */
#include "levels/kit_triggers.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "enemy/end_cut_scene.h"
#include "game/sound_manager.h"
#include "hud/hud.h"
#include "hud/test_hud.h"
#include "levels/kit_common.h"
#include "player/player_controller.h"

using kit::setActive;

namespace {
// Both tests read the tag of the object that owns the collider. The ContactTrigger classes compare
// tags directly, because entered() already receives the object.
bool isPlayer(const eng::Component& other) { return other.gameObject().compareTag("Player"); }
bool isEnemy(const eng::Component& other) { return other.gameObject().compareTag("Enemy"); }
}  // namespace

void CollisionObjectEnabler::reflect(eng::TypeBuilder<CollisionObjectEnabler>& t) {
  t.field("ObjectToEnable", &CollisionObjectEnabler::ObjectToEnable);
}
// The tag is tested first, so kit::need looks at the reference only when the player arrives.
// Nothing is switched off here, so a later arrival switches the object on again.
void CollisionObjectEnabler::entered(eng::GameObject& other) {
  if (other.compareTag("Player") && kit::need(*this, ObjectToEnable, "ObjectToEnable")) setActive(ObjectToEnable, true);
}

void TriggerActivationObject::reflect(eng::TypeBuilder<TriggerActivationObject>& t) {
  t.field("ObjectsToBeEnabled", &TriggerActivationObject::ObjectsToBeEnabled);
}
void TriggerActivationObject::entered(eng::GameObject& other) {
  if (!other.compareTag("Player")) return;
  eng::log::info("HIT WITH COLLIDER");
  for (const auto& o : ObjectsToBeEnabled) setActive(o, true);
  // Trigger entry and solid contact both lead here; with the box off, the player's next touch does
  // not switch the list on again.
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
}

void EnableCinematic::reflect(eng::TypeBuilder<EnableCinematic>& t) {
  t.field("Cinematic", &EnableCinematic::Cinematic).field("Disable", &EnableCinematic::Disable);
}
void EnableCinematic::onTriggerEnter(eng::Component& other) {
  // One component serves both directions: with Disable false the enemy's arrival switches
  // Cinematic on, with Disable true it switches it off.
  if (isEnemy(other) && kit::need(*this, Cinematic, "Cinematic")) setActive(Cinematic, !Disable);
}

void RemoveBoundary::reflect(eng::TypeBuilder<RemoveBoundary>& t) { t.field("Boundary", &RemoveBoundary::Boundary); }
void RemoveBoundary::onTriggerEnter(eng::Component& other) {
  if (isEnemy(other) && kit::need(*this, Boundary, "Boundary")) setActive(Boundary, false);
}

void DisableMyReplica::reflect(eng::TypeBuilder<DisableMyReplica>&) {}
void DisableMyReplica::onTriggerEnter(eng::Component& other) {
  eng::GameObject& o = other.gameObject();
  // This object shares its own name, so without the identity test a collider of its own could make
  // it switch itself off.
  if (&o == &gameObject() || o.name() != gameObject().name()) return;
  o.setActive(false);
  // Only the collider goes off; this object stays in the scene as the surviving copy.
  if (auto* box = getComponent<eng::Collider>()) box->setEnabled(false);
}

void ExitCollider::reflect(eng::TypeBuilder<ExitCollider>& t) {
  t.field("internalSound", &ExitCollider::internalSound)
      .field("entranceCollider", &ExitCollider::entranceCollider)
      .field("exitSound", &ExitCollider::exitSound);
}
void ExitCollider::onTriggerEnter(eng::Component& other) {
  if (!isPlayer(other)) return;
  if (auto* s = internalSound.get()) s->stop();
  setActive(entranceCollider, true);
  // The clip is played at a world position through the audio system, not from a source on this
  // object, which is switched off right after. An empty name means no clip.
  if (!exitSound.empty())
    world().getOrAddSystem<eng::AudioSystem>().playAt(world(), exitSound, transform().position());
  gameObject().setActive(false);
}
// Whatever walks out restores normal time, in case a slow-motion exit left it changed.
void ExitCollider::onTriggerLeave(eng::Component&) { world().setTimeScale(1); }

void SelfTalkOnStart::reflect(eng::TypeBuilder<SelfTalkOnStart>& t) {
  t.field("selfTalkDialogue", &SelfTalkOnStart::selfTalkDialogue);
}
// Acts when the player leaves, not on entry. The object goes off even if the dialogue reference is
// missing, so the line gets one chance.
void SelfTalkOnStart::onTriggerLeave(eng::Component& other) {
  if (!isPlayer(other)) return;
  if (kit::need(*this, selfTalkDialogue, "selfTalkDialogue")) selfTalkDialogue.get()->play();
  gameObject().setActive(false);
}

void GraveSoundEffect::reflect(eng::TypeBuilder<GraveSoundEffect>&) {}
void GraveSoundEffect::onTriggerEnter(eng::Component& other) {
  if (!isPlayer(other)) return;
  if (auto* box = getComponent<eng::BoxCollider>()) box->setEnabled(false);
  // A level without a SoundManager stays silent, but the trigger is used up all the same.
  if (auto* sm = world().findObjectOfType<SoundManager>()) sm->PlaySound(SoundManager::SoundEfect::GRAVE_SOUND);
  gameObject().setActive(false);
}

void RootMotionOn::reflect(eng::TypeBuilder<RootMotionOn>&) {}
// There is no filter on who enters: any collider turns root motion on, and nothing here turns it
// off again.
void RootMotionOn::onTriggerEnter(eng::Component&) {
  eng::GameObject* alert = world().findWithTag("alert");
  eng::Animator* anim = alert ? alert->getComponent<eng::Animator>() : nullptr;
  if (anim) anim->rootMotion = true;
  else kit::authorError(*this, "no Animator on an object tagged 'alert'; step skipped");
}

void RoomCameraSelectors::reflect(eng::TypeBuilder<RoomCameraSelectors>& t) {
  t.field("endCutScene", &RoomCameraSelectors::endCutScene).field("myCameraToEnable", &RoomCameraSelectors::myCameraToEnable);
}
void RoomCameraSelectors::onTriggerEnter(eng::Component& other) {
  if (!isPlayer(other) || !kit::need(*this, endCutScene, "endCutScene")) return;
  // Only records the choice for the cut-scene to use later. Each entry overwrites it, so the room
  // the player entered last wins.
  endCutScene.get()->targetCamera = myCameraToEnable;
}

void DetectPinObject::reflect(eng::TypeBuilder<DetectPinObject>& t) {
  t.field("pinObjectPosition", &DetectPinObject::pinObjectPosition).method("PlacePinObject", &DetectPinObject::PlacePinObject);
}
// Keeps where the pin object was on entry and shows the button; leaving stores the position again
// and hides the button.
void DetectPinObject::onTriggerEnter(eng::Component& other) {
  if (!other.gameObject().compareTag("pinObject")) return;
  pinObjectPosition = other.transform().position();
  if (auto* hud = world().findObjectOfType<TestHud>()) hud->ShowInteractionBtn();
}
void DetectPinObject::onTriggerLeave(eng::Component& other) {
  if (!other.gameObject().compareTag("pinObject")) return;
  pinObjectPosition = other.transform().position();
  if (auto* hud = world().findObjectOfType<TestHud>()) hud->HideInteractionBtn();
}
void DetectPinObject::PlacePinObject() { gameObject().setActive(false); }

// The deactivations count is not registered, as it is shared run-time state and not a setting of
// one object.
void TurnOnCamera::reflect(eng::TypeBuilder<TurnOnCamera>& t) {
  t.field("DisablePlayerCam", &TurnOnCamera::DisablePlayerCam)
      .field("shouldPlayerCamOn", &TurnOnCamera::shouldPlayerCamOn)
      .field("CameraToOn", &TurnOnCamera::CameraToOn)
      .field("CameraToOff", &TurnOnCamera::CameraToOff)
      .field("IsDisableObjects", &TurnOnCamera::IsDisableObjects)
      .field("IsEnableObjects", &TurnOnCamera::IsEnableObjects)
      .field("disabletry", &TurnOnCamera::disabletry);
}
void TurnOnCamera::onActivate() {
  if (DisablePlayerCam) kit::setPlayerView(world(), false);
}
void TurnOnCamera::onTriggerEnter(eng::Component& other) {
  if (!isEnemy(other)) return;
  // The player's view is restored before the fixed cameras are switched, and the player's speeds
  // are reset along with it.
  if (shouldPlayerCamOn) {
    kit::setPlayerView(world(), true);
    if (PlayerController* pc = kit::player(world())) pc->ResetMovementAndRotationSpeeds();
  }
  setActive(CameraToOn, true);
  setActive(CameraToOff, false);
  HUD* h = kit::hud(world());
  // With both flags set the controls are disabled and then enabled, so enabling wins.
  if (IsDisableObjects && h) h->DisablePlayerControls();
  if (IsEnableObjects && h) h->EnableControls();
}
// Gives back the controls, only for objects set to take them away. The shared count starts at 1,
// so with disabletry 1 the first deactivation already enables them. With disabletry 3 and a fresh
// count, two deactivations merely raise it to 2 and 3, and the third enables the controls.
void TurnOnCamera::onDeactivate() {
  if (!IsDisableObjects) return;
  if (deactivations < disabletry) {
    ++deactivations;
    return;
  }
  if (HUD* h = kit::hud(world())) h->EnableControls();
}

GLOOM_COMPONENT(CollisionObjectEnabler, eng::Component);
GLOOM_COMPONENT(TriggerActivationObject, eng::Component);
GLOOM_COMPONENT(EnableCinematic, eng::Component);
GLOOM_COMPONENT(RemoveBoundary, eng::Component);
GLOOM_COMPONENT(DisableMyReplica, eng::Component);
GLOOM_COMPONENT(ExitCollider, eng::Component);
GLOOM_COMPONENT(SelfTalkOnStart, eng::Component);
GLOOM_COMPONENT(GraveSoundEffect, eng::Component);
GLOOM_COMPONENT(RootMotionOn, eng::Component);
GLOOM_COMPONENT(RoomCameraSelectors, eng::Component);
GLOOM_COMPONENT(DetectPinObject, eng::Component);
GLOOM_COMPONENT(TurnOnCamera, eng::Component);
