/*
 * Types the level's instruction into a pop-up while the level object, the HUD items and the
 * joystick are switched off, then gives everything back. onFirstFrame saves the player's speeds,
 * hides the rest and starts TypeText, which ends by scheduling DisableObjective. ShowObjective
 * works as a toggle: it opens a closed pop-up and closes an open one, cutting the typing short.
 * Both ways of closing go through ResetPlayerSpeedRotation, so savePlayerSpeeds has to run before
 * either of them.
 */
#include "hints/show_level_objective.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "enemy/way_point_movement.h"
#include "game/constant.h"
#include "game/level_data.h"
#include "game/level_spawner.h"
#include "hints/assistant_text.h"
#include "hud/hud.h"
#include "hud/slider_script.h"
#include "player/camera_follow_example.h"
#include "player/controller3d_example.h"
#include "player/player_controller.h"

namespace {
// An empty reference is skipped, so scene fields may be left unset.
void setActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->setActive(on);
}
// Seconds before the first letter and between letters.
constexpr float kTypingDelay = 0.08f;
constexpr float kLetterInterval = 0.05f;
}  // namespace

void ShowLevelObjective::reflect(eng::TypeBuilder<ShowLevelObjective>& t) {
  t.field("ObjText", &ShowLevelObjective::ObjText)
      .field("ObjPopUp", &ShowLevelObjective::ObjPopUp)
      .field("level", &ShowLevelObjective::level)
      .field("tapAnyWheretoPlayBtn", &ShowLevelObjective::tapAnyWheretoPlayBtn)
      .field("mhud", &ShowLevelObjective::mhud)
      .method("ShowObjective", &ShowLevelObjective::ShowObjective)
      .method("DisableObjective", &ShowLevelObjective::DisableObjective)
      .method("EnableTapAnyWhereToPlay", &ShowLevelObjective::EnableTapAnyWhereToPlay)
      .method("ResetPlayerSpeedRotation", &ShowLevelObjective::ResetPlayerSpeedRotation);
}

// The call is due long after onFirstFrame has hidden the button, so the player cannot tap the text
// away in its first 4 seconds.
void ShowLevelObjective::onActivate() { callLater(&ShowLevelObjective::EnableTapAnyWhereToPlay, 4.0f); }

void ShowLevelObjective::showControls(bool on) {
  if (HUD* h = mhud.get()) {
    setActive(h->HUDITems, on);
    setActive(h->joyStick, on);
  }
}

// The speeds are read before StopMovementAndRotation is called, so that the stored values are
// those from before the stop.
void ShowLevelObjective::savePlayerSpeeds() {
  PlayerController* pc = player.get();
  if (!pc) return;
  if (Controller3DExample* legs = pc->myController3D.get()) p_Movement_Speed = legs->movementSpeed;
  if (CameraFollowExample* look = pc->myCameraFollowExample.get()) {
    p_horizontal_R_Speed = look->horizontalRotationSpeed;
    p_vertical_R_Speed = look->verticalRotationSpeed;
  }
  pc->StopMovementAndRotation();
}

void ShowLevelObjective::onFirstFrame() {
  resetTries = 0;
  // A HUD set in scene data wins; the tag is searched only when there is none.
  if (!mhud)
    if (eng::GameObject* h = world().findWithTag(Constant::TAG::HUD)) mhud = eng::Ref<HUD>(h->getComponent<HUD>());
  player = eng::Ref<PlayerController>(world().findObjectOfType<PlayerController>());
  savePlayerSpeeds();
  setActive(tapAnyWheretoPlayBtn, false);
  showControls(false);
  // The reference is kept before the object is switched off, because closing the pop-up needs it
  // to switch the level back on. It replaces a `level` set in scene data.
  if (LevelData* data = world().findObjectOfType<LevelData>()) {
    level = eng::Ref<eng::GameObject>(data->gameObject());
    data->gameObject().setActive(false);
  }
  // TypeText appends to the label's text, so the label has to start out empty.
  if (eng::Text* t = ObjText.get()) t->setText("");
  startRoutine(TypeText());
  if (eng::GameObject* pop = ObjPopUp.get())
    if (auto* voice = pop->getComponent<eng::SoundSource>()) voice->play();
}

eng::Routine ShowLevelObjective::TypeText() {
  co_await eng::wait(kTypingDelay);
  // Loaded only after the first delay. ShowObjective may end this routine before that, which is
  // why it loads the text itself when Instruction is still empty.
  Instruction = AssistantText::forLevel(LevelSpawner::currentLevel, "ShowLevelObjective");
  size_t i = 0;
  // Each pass takes one UTF-8 character. For the bytes C3 A9 21, i = 0 gives len 2, since A9
  // masked with C0 is 80 and 21 masked is 00; i then moves to 2 and the last byte is taken alone.
  // An empty instruction skips the loop and goes straight to the closing timer.
  while (i < Instruction.size()) {
    // One letter at a time, never half of a multi-byte one.
    size_t len = 1;
    while (i + len < Instruction.size() && (static_cast<unsigned char>(Instruction[i + len]) & 0xC0) == 0x80) ++len;
    co_await eng::wait(kLetterInterval);
    if (eng::Text* t = ObjText.get()) t->setText(t->text + Instruction.substr(i, len));
    i += len;
  }
  typed_ = true;
  callLater(&ShowLevelObjective::DisableObjective, 2.0f);
}

void ShowLevelObjective::EnableTapAnyWhereToPlay() { setActive(tapAnyWheretoPlayBtn, true); }

void ShowLevelObjective::setEnemyEncounterTime() {
  if (eng::GameObject* e = world().findWithTag(Constant::TAG::ENEMY))
    if (auto* patrol = e->getComponent<WayPointMovement>()) patrol->SetEnemyEncounterTime(Constant::EncounterTime);
}

// The close that follows the typing. The joystick reset starts only while resetTries is 0; the
// routine counts it up to 4 and only onFirstFrame sets it back, so later closes skip it.
void ShowLevelObjective::DisableObjective() {
  setActive(level, true);
  if (HUD* h = mhud.get()) setActive(h->ShowObjectivebtn, true);
  showControls(true);
  ResetPlayerSpeedRotation();
  setActive(ObjPopUp, false);
  setEnemyEncounterTime();
  if (resetTries == 0) startRoutine(ResetJoystick());
}

// A stick that was held while the pop-up came up could keep its finger: switching it off and on
// twice releases it, and leaves it as it was.
eng::Routine ShowLevelObjective::ResetJoystick() {
  // Four toggles, one at the end of a frame, for resetTries 0 to 3. The number has to stay even or
  // the stick would end up switched the other way. The count also rises when there is no stick, so
  // the loop ends.
  while (resetTries <= 3) {
    co_await eng::endOfFrame();
    if (HUD* h = mhud.get())
      if (eng::GameObject* stick = h->joyStick.get()) stick->setActive(!stick->activeSelf());
    ++resetTries;
  }
}

void ShowLevelObjective::ShowObjective() {
  eng::GameObject* pop = ObjPopUp.get();
  if (!pop) return;
  // Reopening saves the speeds again, since they may have changed since the last close, and sets
  // no timer for closing.
  if (!pop->activeSelf()) {
    callLater(&ShowLevelObjective::EnableTapAnyWhereToPlay, 1.0f);
    showControls(false);
    savePlayerSpeeds();
    pop->setActive(true);
    return;
  }
  // Pending calls and the typing routine go first; otherwise TypeText would go on adding letters
  // to the full text set below, and DisableObjective would close the pop-up a second time.
  cancelCalls();
  stopAllRoutines();
  if (Instruction.empty()) Instruction = AssistantText::forLevel(LevelSpawner::currentLevel, "ShowLevelObjective");
  if (eng::Text* t = ObjText.get()) t->setText(Instruction);
  typed_ = true;
  ResetPlayerSpeedRotation();
  pop->setActive(false);
  if (HUD* h = mhud.get()) setActive(h->ShowObjectivebtn, true);
  showControls(true);
  setEnemyEncounterTime();
  setActive(level, true);
}

// Walking speed comes back from the saved value, which is 0 until savePlayerSpeeds has run. The
// two look speeds are taken from the slider instead, so a sensitivity changed in the meantime
// takes effect here.
void ShowLevelObjective::ResetPlayerSpeedRotation() {
  PlayerController* pc = player.get();
  eng::log::info("Saved Values : " + eng::toText(p_vertical_R_Speed) + " : " + eng::toText(p_horizontal_R_Speed));
  const float sensitivity = SliderScript::sliderValue;
  float vertical = sensitivity;
  if (pc) {
    if (Controller3DExample* legs = pc->myController3D.get()) legs->movementSpeed = p_Movement_Speed;
    if (CameraFollowExample* look = pc->myCameraFollowExample.get()) {
      look->horizontalRotationSpeed = sensitivity;
      look->verticalRotationSpeed = sensitivity;
      vertical = look->verticalRotationSpeed;
    }
  }
  eng::log::info("Saved Values after reset: " + eng::toText(sensitivity) + " V: " + eng::toText(vertical));
}

GLOOM_COMPONENT(ShowLevelObjective, eng::Component);
