/*
 * Runs scripted scenes from activation callbacks, per-frame checks and delayed calls. The longer
 * ones hide controls, HUD or camera at the start, arm a time limit and poll for a level won or
 * lost; the limit and that poll lead into the same clean-up as a normal end, or close to it. In
 * several types deactivating the object is what ends the scene, and onDeactivate then hands things
 * back. Delayed steps are queued by method name, and those names match the ones registered in
 * reflect(), so a renamed method has to change in both places.
 */
#include "levels/kit_cinematics.h"

#include "engine/animation/animator.h"
#include "engine/animation/timeline_player.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "game/level_spawner.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "engine/core/log.h"
#include "hints/show_level_objective.h"
#include "levels/kit_common.h"
#include "levels/minigame_fruits.h"
#include "player/player_controller.h"

using kit::setActive;

namespace {

// Works for any component with a CinematicTimeLimit method, because the call is queued by name.
// Scenes that end early cancel it under that same name.
void armLimit(eng::Component& c, float limit) {
  if (limit > 0) c.callLater("CinematicTimeLimit", limit);
}

void limitReached(const eng::Component& c, float limit) {
  kit::authorError(c, "did not end within its time limit of " + eng::toText(limit) +
                          " s; ended and the controls handed back");
}

// An unset object, or one without a BoxCollider, is passed over silently.
void setBox(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get())
    if (auto* box = g->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

}  // namespace

// ---- Cinematic ----

void Cinematic::reflect(eng::TypeBuilder<Cinematic>& t) {
  t.field("shouldEnableUI", &Cinematic::shouldEnableUI)
      .field("camEnabletime", &Cinematic::camEnabletime)
      .field("cam", &Cinematic::cam)
      .field("timeLimit", &Cinematic::timeLimit)
      .method("EnableCam", &Cinematic::EnableCam)
      .method("CinematicTimeLimit", &Cinematic::CinematicTimeLimit);
}

// The joystick belongs to the player and not to the HUD, so it is switched even in a scene without
// a HUD.
void Cinematic::showControls(bool on) {
  if (HUD* h = kit::hud(world())) {
    setActive(h->ShowObjectivebtn, on);
    setActive(h->HUDITems, on);
    setActive(h->HintMod, on);
    // The pause button is only ever brought back here; hiding the controls leaves it as it was.
    if (on) h->EnablePauseBtn();
  }
  kit::setJoystick(world(), on);
}

// A negative camEnabletime costs the scene its camera step only: the controls are hidden and the
// limit is armed all the same.
void Cinematic::onFirstFrame() {
  ending_ = false;
  showControls(false);
  if (kit::validDelay(*this, camEnabletime, "camEnabletime")) callLater("EnableCam", camEnabletime);
  armLimit(*this, timeLimit);
}

void Cinematic::EnableCam() { setActive(cam, true); }

// A level won or lost during the scene ends it: the end screen owns the screen from then on.
void Cinematic::onFrame() {
  // onDeactivate sees that the level is over as well, so this way out leaves the controls hidden.
  if (kit::levelOver(world())) gameObject().setActive(false);
}

// There are three outcomes. With the level over, the camera goes off and the controls stay hidden.
// With shouldEnableUI set or after a time-out, the controls return. Otherwise nothing is shown
// again from here, and whoever ended the scene has to do it.
void Cinematic::onDeactivate() {
  cancelCalls("CinematicTimeLimit");
  if (kit::levelOver(world())) {
    setActive(cam, false);
    return;
  }
  if (shouldEnableUI || ending_) showControls(true);
}

void Cinematic::CinematicTimeLimit() {
  limitReached(*this, timeLimit);
  // Has to be set before the object is switched off: onDeactivate reads it to bring the controls
  // back even when shouldEnableUI is false.
  ending_ = true;
  setActive(cam, false);
  // An object that is already inactive will not go through onDeactivate again, so in that case the
  // controls are restored by a direct call.
  if (gameObject().activeInHierarchy()) gameObject().setActive(false);
  else showControls(true);
}

// ---- HorseRidingStartCinematic ----

void HorseRidingStartCinematic::reflect(eng::TypeBuilder<HorseRidingStartCinematic>& t) {
  t.field("camFocusPoint", &HorseRidingStartCinematic::camFocusPoint)
      .field("camLookDad", &HorseRidingStartCinematic::camLookDad)
      .field("lookToDadTimeDelay", &HorseRidingStartCinematic::lookToDadTimeDelay)
      .field("lookToDadTime", &HorseRidingStartCinematic::lookToDadTime)
      .field("resetPosTimeDelay", &HorseRidingStartCinematic::resetPosTimeDelay)
      .field("resetPosTime", &HorseRidingStartCinematic::resetPosTime)
      .field("sonDialogue", &HorseRidingStartCinematic::sonDialogue)
      .method("SeeDad", &HorseRidingStartCinematic::SeeDad)
      .method("seeAgainHorse", &HorseRidingStartCinematic::seeAgainHorse)
      .method("playSonSound", &HorseRidingStartCinematic::playSonSound)
      .method("EndCinematic", &HorseRidingStartCinematic::EndCinematic);
}
// If a check fails nothing is queued, EndCinematic included. The scene is then closed by the time
// limit or the end of the level, both inherited from Cinematic.
void HorseRidingStartCinematic::onActivate() {
  if (!kit::need(*this, camFocusPoint, "camFocusPoint") || !kit::need(*this, camLookDad, "camLookDad")) return;
  if (!kit::validDelay(*this, lookToDadTimeDelay, "lookToDadTimeDelay") ||
      !kit::validDelay(*this, resetPosTimeDelay, "resetPosTimeDelay") || !kit::validDelay(*this, resetPosTime, "resetPosTime"))
    return;
  // Saved before SeeDad moves the focus point, since seeAgainHorse tweens back to this spot.
  focusStart_ = camFocusPoint.get()->position();
  // Both delays count from activation, not from each other: with lookToDadTimeDelay 2 and
  // resetPosTimeDelay 6, the focus leaves at 2 s and turns back at 6 s.
  callLater("SeeDad", lookToDadTimeDelay);
  callLater("seeAgainHorse", resetPosTimeDelay);
}
void HorseRidingStartCinematic::SeeDad() {
  if (camFocusPoint && camLookDad) eng::tween::moveTo(*camFocusPoint.get(), camLookDad.get()->position(), lookToDadTime);
}
void HorseRidingStartCinematic::seeAgainHorse() {
  if (camFocusPoint) eng::tween::moveTo(*camFocusPoint.get(), focusStart_, resetPosTime);
  callLater("playSonSound", 0);
  // Counts from the start of the move back and leaves 4 s after it. With resetPosTimeDelay 6 and
  // resetPosTime 2, the scene ends 12 s after activation.
  callLater("EndCinematic", resetPosTime + 4);
}
void HorseRidingStartCinematic::playSonSound() {
  if (auto* s = sonDialogue.get()) s->play();
}
// The joystick the scene hid on its first frame comes back with the buttons: without it the player
// could not walk on after the ride.
void HorseRidingStartCinematic::EndCinematic() {
  // Restores the controls itself because onDeactivate does so only for shouldEnableUI or a
  // time-out. After a win or loss they stay hidden, but the object is still switched off below.
  if (HUD* h = kit::hud(world()); h && !kit::levelOver(world())) {
    setActive(h->ShowObjectivebtn, true);
    setActive(h->HUDITems, true);
    setActive(h->HintMod, true);
    kit::setJoystick(world(), true);
  }
  gameObject().setActive(false);
}

// ---- TractorLevelEndCinematic, startFruitCinematic ----

void TractorLevelEndCinematic::reflect(eng::TypeBuilder<TractorLevelEndCinematic>& t) {
  t.field("openDoorCollider", &TractorLevelEndCinematic::openDoorCollider)
      .field("anim", &TractorLevelEndCinematic::anim)
      .method("ColliderOn", &TractorLevelEndCinematic::ColliderOn)
      .method("animOn", &TractorLevelEndCinematic::animOn);
}
// Adds two timed steps to what Cinematic does on its first frame. Both count from activation, so
// the collider comes on at 1 s and the animator at 2 s, and a missing target skips only its own
// step.
void TractorLevelEndCinematic::onActivate() {
  callLater("ColliderOn", 1);
  callLater("animOn", 2);
}
void TractorLevelEndCinematic::ColliderOn() {
  if (kit::need(*this, openDoorCollider, "openDoorCollider")) openDoorCollider.get()->setEnabled(true);
}
void TractorLevelEndCinematic::animOn() {
  if (kit::need(*this, anim, "anim")) anim.get()->setEnabled(true);
}

void startFruitCinematic::reflect(eng::TypeBuilder<startFruitCinematic>&) {}
// Shooting is allowed as the scene is activated, not when it ends; hiding the controls and the
// time limit still come from Cinematic.
void startFruitCinematic::onActivate() {
  Fruits::AllowShooting();
}

// ---- CutSceneController ----

void CutSceneController::reflect(eng::TypeBuilder<CutSceneController>& t) {
  t.field("ThingsToDisable", &CutSceneController::ThingsToDisable)
      .field("ThingsToToogle", &CutSceneController::ThingsToToogle)
      .field("isLevelEnd", &CutSceneController::isLevelEnd)
      .field("timeLimit", &CutSceneController::timeLimit)
      .method("CutSceneEnd", &CutSceneController::CutSceneEnd)
      .method("CinematicTimeLimit", &CutSceneController::CinematicTimeLimit);
}
void CutSceneController::onActivate() {
  // Both references are kept so that onFrame and onDeactivate work on the same objects that are
  // switched off here, with no second search.
  hud_ = eng::Ref<eng::GameObject>(world().findWithTag("HUD"));
  camera_ = eng::Ref<eng::GameObject>(world().findWithTag("MainCamera"));
  // These stay off after the scene. Only the ThingsToToogle list is switched back on in
  // onDeactivate.
  for (const auto& o : ThingsToDisable) setActive(o, false);
  for (const auto& o : ThingsToToogle) setActive(o, false);
  setActive(camera_, false);
  setActive(hud_, false);
  armLimit(*this, timeLimit);
}
// Runs for every way the scene can end, which makes it the one place that brings back the camera
// and the HUD.
void CutSceneController::onDeactivate() {
  cancelCalls("CinematicTimeLimit");
  for (const auto& o : ThingsToToogle) setActive(o, true);
  setActive(camera_, true);
  setActive(hud_, true);
}
// The HUD is off while the scene plays, so its end flags are read from it directly.
void CutSceneController::onFrame() {
  HUD* h = hud_.get() ? hud_.get()->getComponent<HUD>() : nullptr;
  if (!h) return;
  auto up = [](const eng::Ref<eng::GameObject>& o) { return o.get() && o.get()->activeSelf(); };
  // A pending showLevelFailPopup counts as a loss, so the scene gives way before the fail screen
  // is up. Switching the object off directly bypasses CutSceneEnd, so no win screen or hint update
  // follows.
  if (h->isLevelCompleted || up(h->LevelFailScreen) || up(h->NeedChanceScreen) || h->isCallPending("showLevelFailPopup"))
    gameObject().setActive(false);
}
void CutSceneController::CutSceneEnd() {
  // Comes first so that onDeactivate has put the HUD back before the win screen is asked of it.
  gameObject().setActive(false);
  if (isLevelEnd) {
    if (HUD* h = kit::hud(world())) h->ShowLevelWin();
  } else if (auto* hints = world().findObjectOfType<HintManager>()) {
    hints->UpdateInstruction();
  }
}
void CutSceneController::CinematicTimeLimit() {
  limitReached(*this, timeLimit);
  // A time-out takes the normal end, so a scene with isLevelEnd set still leads to the win screen.
  // If the object is already inactive, only the error is logged.
  if (gameObject().activeInHierarchy()) CutSceneEnd();
}

void CutSceneDisable::reflect(eng::TypeBuilder<CutSceneDisable>& t) {
  t.field("lgate", &CutSceneDisable::lgate).field("rgate", &CutSceneDisable::rgate);
}
// Whatever angle the scene left the gates at, they get the default rotation once this object goes
// off. Either gate may be unset.
void CutSceneDisable::onDeactivate() {
  for (auto* g : {lgate.get(), rgate.get()})
    if (g) g->transform().setRotation(eng::Quat{});
}

// ---- PlayableDirectorCallBack ----

void PlayableDirectorCallBack::reflect(eng::TypeBuilder<PlayableDirectorCallBack>& t) {
  t.field("director", &PlayableDirectorCallBack::director)
      .field("playerCanvas", &PlayableDirectorCallBack::playerCanvas)
      .field("Endcollider", &PlayableDirectorCallBack::Endcollider)
      .field("Cutscene", &PlayableDirectorCallBack::Cutscene)
      .field("Objective", &PlayableDirectorCallBack::Objective)
      .field("timeLimit", &PlayableDirectorCallBack::timeLimit)
      .method("CinematicTimeLimit", &PlayableDirectorCallBack::CinematicTimeLimit);
}
void PlayableDirectorCallBack::onActivate() {
  if (!kit::need(*this, director, "director")) return;
  // Remembers which timeline holds the subscription, so onDeactivate removes it from that one even
  // if director has been pointed elsewhere meanwhile.
  subscribed_ = director;
  sub_ = director.get()->stopped.add([this] { directorStopped(); }, this);
}
void PlayableDirectorCallBack::onDeactivate() {
  if (eng::TimelinePlayer* d = subscribed_.get()) d->stopped.remove(sub_);
  subscribed_ = {};
}
// Runs even when director is not set. No stop event can arrive then, and the time limit or the end
// of the level is what calls directorStopped.
void PlayableDirectorCallBack::onFirstFrame() {
  setActive(playerCanvas, false);
  setBox(Endcollider, false);
  armLimit(*this, timeLimit);
}
void PlayableDirectorCallBack::onFrame() {
  if (!done_ && kit::levelOver(world())) directorStopped();
}
// The shared ending for a stopped timeline, a time-out and a level that is over; done_ lets only
// the first of them through.
void PlayableDirectorCallBack::directorStopped() {
  if (done_) return;
  // Set before the timeline is stopped below, because a stopped event raised by that call would
  // come straight back into this method.
  done_ = true;
  cancelCalls("CinematicTimeLimit");
  if (eng::TimelinePlayer* d = director.get()) d->stop();
  setActive(playerCanvas, true);
  setActive(Cutscene, false);
  // With the level over, the canvas and the end collider still come back, but no objective is put
  // over the end screen.
  if (!kit::levelOver(world())) {
    ShowLevelObjective* objective = nullptr;
    if (eng::GameObject* o = Objective.get()) objective = o->getComponent<ShowLevelObjective>();
    // Used both when Objective is unset and when it lacks the component.
    if (!objective) objective = world().findObjectOfType<ShowLevelObjective>();
    if (objective) objective->ShowObjective();
  }
  setBox(Endcollider, true);
}
void PlayableDirectorCallBack::CinematicTimeLimit() {
  if (done_) return;
  limitReached(*this, timeLimit);
  directorStopped();
}

// ---- FirstCutOut ----

void FirstCutOut::reflect(eng::TypeBuilder<FirstCutOut>& t) {
  t.field("ShowObjectivebtn", &FirstCutOut::ShowObjectivebtn)
      .field("HUDITems", &FirstCutOut::HUDITems)
      .field("Hintbar", &FirstCutOut::Hintbar)
      .field("truckSound", &FirstCutOut::truckSound)
      .field("timeLimit", &FirstCutOut::timeLimit)
      .method("DisableAllUI", &FirstCutOut::DisableAllUI)
      .method("EnableAllUI", &FirstCutOut::EnableAllUI)
      .method("PlayTruckSound", &FirstCutOut::PlayTruckSound)
      .method("CinematicTimeLimit", &FirstCutOut::CinematicTimeLimit);
}
void FirstCutOut::show(bool on) {
  kit::setJoystick(world(), on);
  setActive(ShowObjectivebtn, on);
  setActive(HUDITems, on);
  setActive(Hintbar, on);
}
// hidden_ marks the scene as running: until it is set, onFrame does not react to the end of the
// level and a time-out is ignored.
void FirstCutOut::DisableAllUI() {
  show(false);
  hidden_ = true;
  callLater("PlayTruckSound", 1);
  armLimit(*this, timeLimit);
}
// The normal end, the time limit and a finished level all come through here. After a win or loss
// the UI stays hidden, yet the object is switched off all the same.
void FirstCutOut::EnableAllUI() {
  cancelCalls("CinematicTimeLimit");
  hidden_ = false;
  if (!kit::levelOver(world())) show(true);
  gameObject().setActive(false);
}
void FirstCutOut::onFrame() {
  if (hidden_ && kit::levelOver(world())) EnableAllUI();
}
void FirstCutOut::PlayTruckSound() {
  if (auto* s = truckSound.get()) s->play();
}
void FirstCutOut::CinematicTimeLimit() {
  // Keeps a limit that fires after the UI is back from logging an error for a scene that ended
  // properly.
  if (!hidden_) return;
  limitReached(*this, timeLimit);
  EnableAllUI();
}

// ---- StartCinematicTime ----

void StartCinematicTime::reflect(eng::TypeBuilder<StartCinematicTime>& t) {
  t.field("time", &StartCinematicTime::cinTime)
      .field("mom", &StartCinematicTime::mom)
      .method("EnableMom", &StartCinematicTime::EnableMom)
      .method("CloseCin", &StartCinematicTime::CloseCin);
}
void StartCinematicTime::onFirstFrame() {
  // These objects are not switched on again by this component; CloseCin turns to the LevelSpawner
  // instead.
  for (eng::GameObject* e : world().findAllWithTag("Enemy")) e->setActive(false);
  if (HUD* h = kit::hud(world())) {
    setActive(h->HUDITems, false);
    setActive(h->ShowObjectivebtn, false);
  }
  callLater("EnableMom", 0.5f);
  // A negative length would close the scene before it opened; the default keeps the level going.
  float len = cinTime;
  // The error is logged and the scene goes on: a length of -2 becomes 5 s, while 0 is accepted and
  // closes the scene without a wait.
  if (!kit::validDelay(*this, cinTime, "time")) len = 5;
  callLater("CloseCin", len);
}
void StartCinematicTime::EnableMom() { setActive(mom, true); }
void StartCinematicTime::CloseCin() {
  if (auto* spawner = world().findObjectOfType<LevelSpawner>()) spawner->EnableGloomling();
  if (HUD* h = kit::hud(world())) {
    // The hint and the pause button are enabled even when the level is over, unlike the two sets
    // of buttons below.
    h->EnableHint();
    h->EnablePauseBtn();
    // The buttons it hid come back too: without them the level could not be played on.
    if (!kit::levelOver(world())) {
      setActive(h->HUDITems, true);
      setActive(h->ShowObjectivebtn, true);
    }
  }
  // Destroyed and not just switched off, so the opening cannot be run again by reactivating the
  // object.
  world().destroy(gameObject());
}

// ---- small hooks ----

void ObjectAutomaticDisable::reflect(eng::TypeBuilder<ObjectAutomaticDisable>& t) {
  t.method("DisableThisObj", &ObjectAutomaticDisable::DisableThisObj);
}
// Gives the view and the controls back to the player. The player and the HUD are looked up
// separately, so a scene that lacks one still gets the steps for the other.
void ObjectAutomaticDisable::DisableThisObj() {
  gameObject().setActive(false);
  kit::setPlayerView(world(), true);
  if (PlayerController* pc = kit::player(world())) pc->ResetMovementAndRotationSpeeds();
  if (HUD* h = kit::hud(world())) h->EnableControls();
}

void ScientistCinematic::reflect(eng::TypeBuilder<ScientistCinematic>& t) {
  t.field("wait1", &ScientistCinematic::wait1)
      .field("wait2", &ScientistCinematic::wait2)
      .field("particalEffect1", &ScientistCinematic::particalEffect1)
      .field("particalEffect2", &ScientistCinematic::particalEffect2);
}
// Both waits are checked before the routine starts, so a negative wait2 holds back the first
// effect too.
void ScientistCinematic::onFirstFrame() {
  if (kit::validDelay(*this, wait1, "wait1") && kit::validDelay(*this, wait2, "wait2")) startRoutine(Effects());
}
eng::Routine ScientistCinematic::Effects() {
  co_await eng::wait(wait1);
  setActive(particalEffect1, true);
  // Counts from the first effect, not from the start: with wait1 2 and wait2 3, the effects appear
  // at 2 s and 5 s.
  co_await eng::wait(wait2);
  setActive(particalEffect2, true);
}

void BirdsEggCinematic::reflect(eng::TypeBuilder<BirdsEggCinematic>& t) {
  t.field("sittedBirds", &BirdsEggCinematic::sittedBirds)
      .field("flyingBirds", &BirdsEggCinematic::flyingBirds)
      .method("EnableFlyingBirds", &BirdsEggCinematic::EnableFlyingBirds);
}
// Both switches are made in one call, so the two objects swap within the same frame.
void BirdsEggCinematic::EnableFlyingBirds() {
  setActive(sittedBirds, false);
  setActive(flyingBirds, true);
}

GLOOM_COMPONENT(Cinematic, eng::Component);
// Names Cinematic as the base, since the derived reflect() lists only what the type adds and
// leaves out timeLimit, cam and the rest.
GLOOM_COMPONENT(HorseRidingStartCinematic, Cinematic);
GLOOM_COMPONENT(TractorLevelEndCinematic, Cinematic);
GLOOM_COMPONENT(startFruitCinematic, Cinematic);
GLOOM_COMPONENT(CutSceneController, eng::Component);
GLOOM_COMPONENT(CutSceneDisable, eng::Component);
GLOOM_COMPONENT(PlayableDirectorCallBack, eng::Component);
GLOOM_COMPONENT(FirstCutOut, eng::Component);
GLOOM_COMPONENT(StartCinematicTime, eng::Component);
GLOOM_COMPONENT(ObjectAutomaticDisable, eng::Component);
GLOOM_COMPONENT(ScientistCinematic, eng::Component);
GLOOM_COMPONENT(BirdsEggCinematic, eng::Component);
