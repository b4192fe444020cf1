/*
 * Plays a short cinematic on top of a waypoint ride. At the start the controls and HUD are hidden
 * and two sounds are queued; PerformAction then brings on myDad and moves the camera focus to him,
 * and two delayed calls lead back to play. A reference left unset drops only the step that needs
 * it.
 */
#include "enemy/tractor_way_point_movement.h"

#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "hud/hud.h"
#include "player/player_controller.h"

void TractorWayPointMovement::reflect(eng::TypeBuilder<TractorWayPointMovement>& t) {
  t.field("SonDialogue", &TractorWayPointMovement::SonDialogue)
      .field("tractorSound", &TractorWayPointMovement::tractorSound)
      .field("camFocusPoint", &TractorWayPointMovement::camFocusPoint)
      .field("myDad", &TractorWayPointMovement::myDad)
      .field("myDadFocusPoint", &TractorWayPointMovement::myDadFocusPoint)
      .field("cameraResetPoint", &TractorWayPointMovement::cameraResetPoint)
      .field("Cinematic", &TractorWayPointMovement::Cinematic)
      .field("LevelParts", &TractorWayPointMovement::LevelParts)
      .method("sonDialoguePlay", &TractorWayPointMovement::sonDialoguePlay)
      .method("TractorSoundPlay", &TractorWayPointMovement::TractorSoundPlay)
      .method("ResetPoint", &TractorWayPointMovement::ResetPoint)
      .method("CinematicOff", &TractorWayPointMovement::CinematicOff);
}

void TractorWayPointMovement::onActivate() {
  // This override replaces the base version, so the base has to be called for its own activation
  // work to happen.
  GenericWayPointMovement::onActivate();
  callLater("sonDialoguePlay", 1.5f);
}

void TractorWayPointMovement::onFirstFrame() {
  callLater("TractorSoundPlay", 1.0f);
  showControls(false);
}

// One flag drives the on-screen control and the three HUD objects together. The hiding in
// onFirstFrame is undone only by CinematicOff, so a ride that does not get that far leaves the
// player without them.
void TractorWayPointMovement::showControls(bool on) {
  if (auto* pc = world().findObjectOfType<PlayerController>())
    if (eng::GameObject* stick = pc->myCNControl.get()) stick->setActive(on);
  if (auto* hud = world().findObjectOfType<HUD>()) {
    if (eng::GameObject* o = hud->ShowObjectivebtn.get()) o->setActive(on);
    if (eng::GameObject* o = hud->HUDITems.get()) o->setActive(on);
    if (eng::GameObject* o = hud->HintMod.get()) o->setActive(on);
  }
}

void TractorWayPointMovement::sonDialoguePlay() {
  if (eng::SoundSource* s = SonDialogue.get()) s->play();
}

void TractorWayPointMovement::TractorSoundPlay() {
  if (eng::SoundSource* s = tractorSound.get()) s->play();
}

void TractorWayPointMovement::PerformAction() {
  if (eng::GameObject* d = myDad.get()) d->setActive(true);
  if (camFocusPoint && myDadFocusPoint)
    eng::tween::moveTo(camFocusPoint->transform(), myDadFocusPoint->transform().position(), 1.0f);
  // Both delays count from this call: the focus reaches myDadFocusPoint after 1 second, rests
  // there until second 5 and is one second into its three-second way back when CinematicOff
  // returns the controls at second 6.
  callLater("ResetPoint", 5.0f);
  callLater("CinematicOff", 6.0f);
}

void TractorWayPointMovement::ResetPoint() {
  if (camFocusPoint && cameraResetPoint)
    eng::tween::moveTo(camFocusPoint->transform(), cameraResetPoint->transform().position(), 3.0f);
}

// The controls and LevelParts come on before Cinematic goes off, so the level is in place when the
// cinematic ends.
void TractorWayPointMovement::CinematicOff() {
  showControls(true);
  if (eng::GameObject* o = LevelParts.get()) o->setActive(true);
  if (eng::GameObject* o = Cinematic.get()) o->setActive(false);
}

GLOOM_COMPONENT(TractorWayPointMovement, GenericWayPointMovement);
