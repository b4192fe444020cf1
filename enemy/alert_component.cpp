/*
 * Holds a detection request and judges it once by distance. Alert and StopLookingForTarget raise
 * the request; the next onFrame consumes it and, if the player is too far away, switches off the
 * cues and tells the neighbour controller. StartLookingForTarget withdraws a request. hidePlayer
 * is shared by all instances and is reset in onFirstFrame.
 */
#include "enemy/alert_component.h"

#include "enemy/neighbour_controller.h"
#include "enemy/scene_lookup.h"
#include "engine/core/statics.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/constant.h"
#include "hud/hud.h"

void AlertComponent::reflect(eng::TypeBuilder<AlertComponent>& t) {
  t.field("NController", &AlertComponent::NController)
      .field("distance", &AlertComponent::distance)
      .field("foundPlayer", &AlertComponent::foundPlayer)
      .field("footSteps", &AlertComponent::footSteps)
      .field("chaseSound", &AlertComponent::chaseSound)
      .field("detectionSound", &AlertComponent::detectionSound)
      .method("StartLookingForTarget", &AlertComponent::StartLookingForTarget)
      .method("StopLookingForTarget", &AlertComponent::StopLookingForTarget)
      .method("PlayChaseSound", &AlertComponent::PlayChaseSound)
      .method("playFootStepSound", &AlertComponent::playFootStepSound);
}

void AlertComponent::onFirstFrame() {
  hidePlayer = false;
  Target_Tag = std::string(Constant::TAG::PLAYER);
  target = eng::Ref<eng::GameObject>(world().findWithTag(Target_Tag));
  mHUD = eng::Ref<HUD>(enemy::onTagged<HUD>(world(), Constant::TAG::HUD));
}

void AlertComponent::onFrame() {
  if (!foundPlayer) return;
  // Cleared before the checks, so a request gets one distance test even if the target is gone.
  foundPlayer = false;
  const eng::GameObject* t = target.get();
  if (!t) return;
  const float d = eng::Vec3::distance(transform().position(), t->transform().position());
  eng::log::info("distance:" + eng::toText(d));
  // Exactly 8 still counts as near; 8.5 goes on to the escape.
  if (d <= kEscapeDistance) return;
  if (eng::GameObject* ghost = world().find("GhostIndicator")) ghost->setActive(false);
  if (NeighbourController* n = NController.get()) {
    // The sound belongs to the alert the controller refers to, which need not be this component.
    if (AlertComponent* a = n->alert.get())
      if (eng::GameObject* s = a->detectionSound.get()) s->setActive(false);
    n->onPlayerEscapeTheRange();
  }
}

void AlertComponent::request() {
  foundPlayer = true;
  requested_ = true;
  requestFrame_ = time().frameCount();
}

bool AlertComponent::requestPending() const {
  // A request made in frame 100 is pending in 100 and 101, and no longer in 102 once onFrame has
  // cleared foundPlayer. Without requested_, the initial requestFrame_ of 0 would look like a
  // request in frames 0 and 1.
  return foundPlayer || (requested_ && time().frameCount() - requestFrame_ <= 1);
}

void AlertComponent::Alert(eng::GameObject* who) {
  if (auto* a = enemy::onTagged<eng::Animator>(world(), "MainCamera")) a->speed = 0;
  request();
  if (auto* s = enemy::onTagged<eng::SoundSource>(world(), Constant::TAG::PLAYER)) s->setVolume(0);
  if (eng::GameObject* s = detectionSound.get()) s->setActive(true);
  if (NeighbourController* n = NController.get()) n->Alert(who);
}

void AlertComponent::StartLookingForTarget() {
  foundPlayer = false;
  requested_ = false;
  if (eng::SoundSource* s = chaseSound.get()) s->stop();
}

void AlertComponent::StopLookingForTarget() {
  eng::log::info("Stopppp");
  request();
  if (eng::SoundSource* s = chaseSound.get()) s->stop();
  if (eng::GameObject* s = detectionSound.get()) s->setActive(false);
}

void AlertComponent::PlayChaseSound() {
  if (eng::SoundSource* s = chaseSound.get()) s->play();
}

void AlertComponent::playFootStepSound() {
  if (eng::SoundSource* s = footSteps.get()) s->play();
}

GLOOM_COMPONENT(AlertComponent, eng::Component);
GLOOM_STATIC(AlertComponent, hidePlayer);
