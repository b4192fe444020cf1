/*
 * Runs hiding as a small state machine spread over button presses and frames. HidePlayer() flips
 * AlertComponent::hidePlayer and clears ActionCompleted; onFrame() then glides the camera rig
 * until it is near its goal and sets ActionCompleted again, which lets the next press through. The
 * goal is movingPosition while hidePlayer is true, and previousPosition when it is false and
 * `clicked` is still set. movingPosition is read on each gliding frame, so GetPosition() has to
 * supply it by then.
 */
#include "game/game_manager_script.h"

#include "enemy/alert_component.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/constant.h"
#include "game/preference_manager.h"
#include "game/sound_manager.h"
#include "hud/hud.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

void GameManagerScript::reflect(eng::TypeBuilder<GameManagerScript>& t) {
  t.field("levelShow", &GameManagerScript::levelShow)
      .field("player", &GameManagerScript::player)
      .field("neighbor", &GameManagerScript::neighbor)
      .field("camObject", &GameManagerScript::camObject)
      .field("HUD", &GameManagerScript::HUD)
      .field("hide", &GameManagerScript::hide)
      .field("unHide", &GameManagerScript::unHide)
      .field("hideBtn", &GameManagerScript::hideBtn)
      .field("joyStick", &GameManagerScript::joyStick)
      .field("HintMod", &GameManagerScript::HintMod)
      .field("clicked", &GameManagerScript::clicked)
      .field("ActionCompleted", &GameManagerScript::ActionCompleted)
      .field("movingPosition", &GameManagerScript::movingPosition)
      .method("HidePlayer", &GameManagerScript::HidePlayer)
      .method("UnHideTutorial", &GameManagerScript::UnHideTutorial)
      .method("FinishLevel", &GameManagerScript::FinishLevel)
      .method("CinematicEnd", &GameManagerScript::CinematicEnd)
      .method("AddKeyToInventory", &GameManagerScript::AddKeyToInventory)
      .method("UNHIDE", &GameManagerScript::UNHIDE)
      .method("OpenDoor", &GameManagerScript::OpenDoor);
}

SoundManager* GameManagerScript::soundManager() const { return world().findObjectOfType<SoundManager>(); }

void GameManagerScript::onFirstFrame() {
  // The rig is the camera's parent, so gliding it carries the camera along; without a parent
  // camObject keeps the value it had.
  if (eng::GameObject* cam = world().findWithTag("MainCamera"))
    if (eng::Transform* rig = cam->transform().parent()) camObject = eng::Ref<eng::GameObject>(rig->gameObject());
  AddKeyToInventory(0);
  if (eng::Text* t = levelShow.get()) t->setText(std::to_string(Constant::CurrLevel));
}

// emplace leaves an existing entry alone, so adding a key twice changes nothing; hasKey() asks
// only whether the entry exists.
void GameManagerScript::AddKeyToInventory(int keyId) { DoorKeys.emplace(keyId, true); }

void GameManagerScript::setButton(const std::string& sprite) {
  if (eng::Image* b = hideBtn.get()) b->setSprite(sprite);
}

void GameManagerScript::setJoystick(bool on) {
  if (eng::GameObject* j = joyStick.get()) j->setActive(on);
}

void GameManagerScript::lookForPlayer(bool on) {
  eng::GameObject* n = neighbor.get();
  AlertComponent* a = n ? n->getComponentInChildren<AlertComponent>() : nullptr;
  // The tagged object is the fallback when `neighbor` is unset or has no alert beneath it.
  if (!a)
    if (eng::GameObject* tagged = world().findWithTag("alert")) a = tagged->getComponent<AlertComponent>();
  if (!a) return;
  if (on) a->StartLookingForTarget();
  else a->StopLookingForTarget();
}

void GameManagerScript::setMovementSpeed(float s) {
  eng::GameObject* p = player.get();
  Controller3DExample* mover = p ? p->getComponent<Controller3DExample>() : nullptr;
  if (!mover) mover = world().findObjectOfType<Controller3DExample>();
  if (mover) mover->movementSpeed = s;
}

void GameManagerScript::setRigCollider(bool on) {
  if (eng::GameObject* rig = camObject.get())
    if (auto* box = rig->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

void GameManagerScript::logFlag() {
  eng::log::info("Alert Component Value is " + eng::toText(AlertComponent::hidePlayer));
}

void GameManagerScript::HidePlayer() {
  // Comes before the check below, so a press in mid-glide switches the joystick off too; onFrame()
  // switches it on when the way out ends.
  setJoystick(false);
  // Drops presses in mid-glide. Otherwise hiding again on the way out would record a halfway rig
  // position as the place to return to.
  if (!ActionCompleted) return;
  eng::GameObject* hudObject = HUD.get();
  eng::SoundSource* hiddenSound = hudObject ? hudObject->getComponent<eng::SoundSource>() : nullptr;
  ::HUD* hud = nullptr;
  // Inside this class plain HUD names the reference field, so the component type needs the leading
  // "::".
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) hud = h->getComponent<::HUD>();

  if (AlertComponent::hidePlayer) {
    if (hiddenSound) hiddenSound->setEnabled(false);
    if (hud && hud->joyStick) hud->joyStick->setActive(true);
    PlayerController* pc = world().findObjectOfType<PlayerController>();
    // In the tutorial UnHideTutorial() does the unhiding itself and also queues the win, so the
    // ordinary path is skipped.
    if (pc && pc->hideTutorialValue == 1) {
      tutorialBasedHide = true;
      if (hud) hud->DisableUnHideTutorialPanel();
      UnHideTutorial();
      return;
    }
    // `clicked` stays true from the hide on purpose of the glide: onFrame() moves the rig back
    // only while it is set.
    ActionCompleted = false;
    setButton(hide);
    AlertComponent::hidePlayer = false;
    lookForPlayer(true);
    logFlag();
    return;
  }

  // The hide sound plays through the game's sound manager when the build has one.
  if (SoundManager* sounds = soundManager()) sounds->PlaySound(SoundManager::SoundEfect::HIDE);
  if (hiddenSound) hiddenSound->setEnabled(true);
  if (eng::GameObject* rig = camObject.get()) {
    // Both must be read before the rig moves: the world position is the goal of the way back, the
    // local one is written when it ends.
    previousPosition = rig->transform().position();
    previousLocalPosition = rig->transform().localPosition();
  }
  // Player movement and the rig's collider stay off for the whole hide; onFrame() restores them
  // only once the way back has ended.
  setMovementSpeed(0);
  setRigCollider(false);
  ActionCompleted = false;
  clicked = true;
  AlertComponent::hidePlayer = true;
  setButton(unHide);
  setJoystick(false);
  lookForPlayer(false);
  if (PreferenceManager::getHideTutorialPlayed() == 0 && Constant::CurrLevel == 5 && hud)
    hud->DisableHideTutorialPanel();
  eng::log::info("Player Has been in hide state");
}

void GameManagerScript::UnHideTutorial() {
  ActionCompleted = false;
  setButton(hide);
  AlertComponent::hidePlayer = false;
  // Cleared so that the next unhide takes the ordinary path in HidePlayer().
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->hideTutorialValue = 0;
  lookForPlayer(true);
  logFlag();
  Constant::LogDesignEvent("Level" + std::to_string(Constant::CurrLevel) + ":UnHideTutorial:End");
  callLater(&GameManagerScript::FinishLevel, 2.0f);
}

void GameManagerScript::FinishLevel() {
  PreferenceManager::setHideTutorialPlayed(0);
  if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD))
    if (auto* hud = h->getComponent<::HUD>()) hud->ShowLevelWin();
}

void GameManagerScript::CinematicEnd() {
  if (eng::GameObject* h = HUD.get()) h->setActive(true);
  setJoystick(true);
  if (eng::GameObject* m = HintMod.get()) m->setActive(true);
}

// Unlike HidePlayer(), this records no rig position and leaves ActionCompleted as it is; while
// that is true, the state flips without a glide.
void GameManagerScript::ChangeState(GameState s) {
  eng::log::info(std::string("ChangeState:: ") + (s == GameState::HIDE ? "HIDE" : "UNHIDE"));
  SetGameState(s);
  const bool hiding = s == GameState::HIDE;
  AlertComponent::hidePlayer = hiding;
  setButton(hiding ? unHide : hide);
  clicked = hiding;
  setJoystick(!hiding);
  lookForPlayer(!hiding);
}

void GameManagerScript::onFrame() {
  // Late fallback when no rig was found on the first frame: here the camera object itself is
  // moved, not its parent.
  if (!camObject)
    if (eng::GameObject* cam = world().findWithTag("MainCamera")) camObject = eng::Ref<eng::GameObject>(*cam);
  if (ActionCompleted) return;
  eng::GameObject* rig = camObject.get();
  if (!rig) return;
  eng::Transform& t = rig->transform();
  const float dt = time().deltaTime();
  if (AlertComponent::hidePlayer) {
    if (eng::Vec3::distance(t.position(), movingPosition) > kSnapDistance) {
      // Covers a fraction of the distance still left, so the rig slows as it nears. At 60 frames a
      // second 2 * dt is about 0.033, and 3 m shrink to about 2.9 m in one frame. The approach
      // would go on creeping, so within kSnapDistance the branch below places the rig exactly.
      t.setPosition(eng::Vec3::lerp(t.position(), movingPosition, 2 * dt));
    } else {
      t.setPosition(movingPosition);
      ActionCompleted = true;
    }
  } else if (clicked) {
    if (eng::Vec3::distance(t.position(), previousPosition) > kSnapDistance) {
      // Without the factor 2 the way back runs at half the rate of the way in.
      t.setPosition(eng::Vec3::lerp(t.position(), previousPosition, dt));
    } else {
      ActionCompleted = true;
      // Back where it hid from on its parent: the view is at the player's eyes again, not above them
      // (a fixed height would lift a camera that sits elsewhere on its rig over the walls).
      t.setLocalPosition(previousLocalPosition);
      setJoystick(true);
      setRigCollider(true);
      // Ends the way out; the next hide sets it again.
      clicked = false;
      setMovementSpeed(2);
    }
  }
}

GLOOM_COMPONENT(GameManagerScript, eng::Component);
