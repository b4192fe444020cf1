/*
 * Ties the player to the HUD, the hints and the speed settings. Trigger volumes are told apart by
 * tag and start their tutorials, with stored preferences deciding whether one may still run.
 * Guidance begins in RedirectPlayerToHintPosition, which subscribes to the instruction event and
 * starts the Guide routine; that routine keeps turning the arrow until OnInstructionUpdate ends
 * it. Movement and look speeds are set to 0 and restored as a pair of calls, relying on the
 * movement speed saved in onCreate.
 */
#include "player/player_controller.h"

#include "hints/arrow_look_at.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "hints/hint_manager.h"
#include "hud/hud.h"
#include "hud/slider_script.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"

void PlayerController::reflect(eng::TypeBuilder<PlayerController>& t) {
  t.field("myController3D", &PlayerController::myController3D)
      .field("myCameraFollowExample", &PlayerController::myCameraFollowExample)
      .field("pointForMyRaycast", &PlayerController::pointForMyRaycast)
      .field("myCNControl", &PlayerController::myCNControl)
      .field("hideTutorialValue", &PlayerController::hideTutorialValue)
      .field("Hud", &PlayerController::Hud)
      .field("playerCamObject", &PlayerController::playerCamObject)
      .field("enemy", &PlayerController::enemy)
      .field("HideTutorial", &PlayerController::HideTutorial)
      .field("currentRotation", &PlayerController::currentRotation)
      .field("myHorizontalRotationSpeed", &PlayerController::myHorizontalRotationSpeed)
      .field("myVerticalRotationSpeed", &PlayerController::myVerticalRotationSpeed)
      .field("myMovementSpeed", &PlayerController::myMovementSpeed)
      .field("origin", &PlayerController::origin)
      .field("target", &PlayerController::target)
      .field("ArrowCam", &PlayerController::ArrowCam)
      .field("hintManager", &PlayerController::hintManager)
      .method("StopMovementAndRotation", &PlayerController::StopMovementAndRotation)
      .method("ResetMovementAndRotationSpeeds", &PlayerController::ResetMovementAndRotationSpeeds)
      .method("RedirectPlayerToHintPosition", &PlayerController::redirectToObject)
      .method("OnInstructionUpdate", &PlayerController::OnInstructionUpdate)
      .method("EnableTutorialCollider", &PlayerController::EnableTutorialCollider);
}

std::string PlayerController::levelText() { return std::to_string(Constant::CurrLevel); }

// References already set for the controller, the camera and the hint manager are kept, while Hud,
// playerCamObject and enemy are replaced by what the tag look-ups find.
void PlayerController::onCreate() {
  if (!myController3D) myController3D = getComponent<Controller3DExample>();
  if (!myCameraFollowExample) myCameraFollowExample = gameObject().getComponentInChildren<CameraFollowExample>(true);
  Hud = world().findWithTag(Constant::TAG::HUD);
  playerCamObject = world().findWithTag(Constant::TAG::PLAYER_CAM);
  enemy = world().findWithTag(Constant::TAG::ENEMY);
  if (!hintManager)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HINT)) hintManager = h->getComponent<HintManager>();
  myHorizontalRotationSpeed = SliderScript::sliderValue;
  myVerticalRotationSpeed = SliderScript::sliderValue;
  // Saved before StopMovementAndRotation can overwrite the live speed with 0; 5 stands in when
  // there is no controller.
  myMovementSpeed = myController3D ? myController3D->movementSpeed : 5.0f;
}

void PlayerController::onFirstFrame() { path = eng::NavPath{}; }

// Stops are not counted: after several of them, one ResetMovementAndRotationSpeeds restores
// everything.
void PlayerController::StopMovementAndRotation() {
  if (CameraFollowExample* look = myCameraFollowExample.get()) {
    look->horizontalRotationSpeed = 0;
    look->verticalRotationSpeed = 0;
  }
  if (Controller3DExample* legs = myController3D.get()) legs->movementSpeed = 0;
}

// The look speeds come from the slider's present value rather than from the copies made in
// onCreate, so a slider moved during a freeze takes effect here. The movement speed goes back to
// the saved one, for example from 0 to 5.
void PlayerController::ResetMovementAndRotationSpeeds() {
  if (Controller3DExample* legs = myController3D.get()) legs->movementSpeed = myMovementSpeed;
  float horizontal = SliderScript::sliderValue;
  if (CameraFollowExample* look = myCameraFollowExample.get()) {
    look->horizontalRotationSpeed = SliderScript::sliderValue;
    look->verticalRotationSpeed = SliderScript::sliderValue;
    horizontal = look->horizontalRotationSpeed;
  }
  eng::log::info("Reset k bad : " + eng::toText(horizontal));
}

void PlayerController::onTriggerEnter(eng::Component& other) {
  eng::GameObject& obj = other.gameObject();
  // Four separate tests, not alternatives: each reads the entering object's tag afresh.
  if (obj.compareTag("ForwardTutorial") &&
      (PreferenceManager::getForwardTutorialValue() == 0 || Constant::CurrLevel == 1)) {
    // Level 1 shows this screen whatever the stored value; other levels show it only while that
    // value is 0.
    if (HUD* h = hud()) h->ShowForwardTutorialScreen();
    Constant::LogDesignEvent("Level" + levelText() + ":MoveForward:Start");
    if (eng::GameObject* cam = playerCamObject.get()) currentRotation = cam->transform().eulerAngles();
    // On level 1 the stored value does not bar a second run, so the component that came in is
    // disabled as well.
    other.setEnabled(false);
    PreferenceManager::setForwardTutorialValue(1);
  }
  if (obj.compareTag("HideForwardTutorial")) {
    obj.setActive(false);
    if (HUD* h = hud()) h->HideForwardTutorialScreen();
  }
  if (obj.compareTag("HideTutorial") && PreferenceManager::getHideTutorialPlayed() == 0) {
    // The panel opens one second after the player enters, through EnableTutorialCollider. The
    // played value is not written here, so the box collider is disabled below to keep the volume
    // from starting the tutorial again.
    callLater(&PlayerController::EnableTutorialCollider, 1.0f);
    hideTutorialValue = 1;
    if (auto* box = obj.getComponent<eng::BoxCollider>()) box->setEnabled(false);
    HideTutorial = true;
    eng::log::info("Hide Tutorial has been done" + std::to_string(hideTutorialValue));
  }
  if (obj.compareTag("GhostIndicatorTutorial") && PreferenceManager::GetGhostIndicatorTutorialStatus() == 0) {
    Constant::LogDesignEvent("Level" + levelText() + ":GhostIndicatorTutorial:Start");
    // The condition above tests this value, so storing 1 makes the tutorial run once, even across
    // several such volumes.
    PreferenceManager::SetGhostIndicatorTutorialStatus(1);
    obj.setActive(false);
    if (HUD* h = hud()) h->ShowGhostIndicatorTutorial();
  }
}

// Gives null when the HUD object or its component is absent, so each caller tests the result.
HUD* PlayerController::hud() const {
  eng::GameObject* h = Hud.get();
  return h ? h->getComponent<HUD>() : nullptr;
}

void PlayerController::EnableTutorialCollider() {
  if (HUD* h = hud()) h->EnableHideTutorialPanel();
  Constant::LogDesignEvent("Level" + levelText() + ":HideTutorial:Start");
}

// Registered in reflect under the name RedirectPlayerToHintPosition, for callers that pass an
// object instead of a transform. A null object becomes a null target, and Guide then leaves the
// arrow alone.
void PlayerController::redirectToObject(eng::GameObject* pos) {
  RedirectPlayerToHintPosition(pos ? &pos->transform() : nullptr);
}

// Can be called again while guidance is running: the new target replaces the old one and the
// routine starts afresh.
void PlayerController::RedirectPlayerToHintPosition(eng::Transform* Pos) {
  if (eng::GameObject* o = origin.get()) o->setActive(true);
  if (eng::GameObject* cam = ArrowCam.get()) cam->setActive(true);
  // Subscribed once, however often the guidance is restarted.
  HintManager::OnInstructionChanged.remove(this, &PlayerController::OnInstructionUpdate);
  HintManager::OnInstructionChanged.add(this, &PlayerController::OnInstructionUpdate);
  if (HintManager* hm = hintManager.get())
    Constant::LogDesignEvent("ShowDirectionHint:Level" + levelText() + ":Start:HintNum_" +
                             std::to_string(hm->hintIndex) + "_InstructionNum_" +
                             std::to_string(hm->instructionIndex));
  target = Pos;
  // Must be true before the routine starts, since Guide tests it first and would end at once.
  guiding_ = true;
  // Without this stop, a restart would leave two Guide loops running side by side.
  if (guide_) stopRoutine(guide_);
  guide_ = {};
  if (gameObject().activeInHierarchy()) guide_ = startRoutine(Guide());
}

// Plans again from the arrow's present position on each pass, so the direction follows the
// player's progress. For corners A, B, C the arrow is aimed at B; a path of one corner or none
// leaves nextTurn_ unchanged.
eng::Routine PlayerController::Guide() {
  while (guiding_) {
    eng::GameObject* arrow = origin.get();
    eng::Transform* goal = target.get();
    if (arrow && goal) {
      path = eng::NavigationSystem::of(world()).findPath(arrow->transform().position(), goal->position());
      // Corner 0 is where the arrow stands; with a next turn the arrow points at it, otherwise it
      // keeps pointing where it did.
      if (path.corners.size() > 1) {
        nextTurn_ = path.corners[1];
        if (auto* look = arrow->getComponent<ArrowLookAt>()) look->mTarget = nextTurn_;
      }
    }
    // Reached on every pass, also when the arrow or the goal is missing; without it the loop would
    // never give control back.
    co_await eng::wait(0.5f);
  }
}

// Ends the guidance when the instruction changes: hides the arrow, deactivates the previous hint's
// place, and undoes the subscription and the routine set up by RedirectPlayerToHintPosition.
void PlayerController::OnInstructionUpdate() {
  if (eng::GameObject* o = origin.get()) o->setActive(false);
  if (HintManager* hm = hintManager.get()) {
    // The index may lie outside the list: with three hints, 0 to 2 are used, while -1 or 3 skips
    // the step.
    const int prev = hm->previousHintIndex;
    if (prev >= 0 && static_cast<size_t>(prev) < hm->hints_data.size())
      if (HintData* hint = hm->hints_data[prev].get())
        if (eng::Transform* place = hint->RedirectPosition.get()) place->gameObject().setActive(false);
    Constant::LogDesignEvent("ShowDirectionHint:Level" + levelText() + ":End:HintNum_" +
                             std::to_string(hm->hintIndex) + "_InstructionNum_" +
                             std::to_string(hm->instructionIndex));
  }
  // One subscription serves one guidance; the next redirect adds it again.
  HintManager::OnInstructionChanged.remove(this, &PlayerController::OnInstructionUpdate);
  guiding_ = false;
  if (guide_) stopRoutine(guide_);
  guide_ = {};
}

void PlayerController::onDeactivate() {
  // Routines stop with the object; the guidance has to start again from a new hint.
  guide_ = {};
}

// Direction from a to b, measured from the positive x axis, between -pi and pi: from (0, 0) to (0,
// 2) it is about 1.571.
float PlayerController::AngleInRad(eng::Vec2 a, eng::Vec2 b) { return std::atan2(b.y - a.y, b.x - a.x); }

GLOOM_COMPONENT(PlayerController, eng::Component);
