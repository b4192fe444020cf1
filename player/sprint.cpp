/*
 * Offers two ways to sprint, both of which set the controller's movementSpeed. Holding the button
 * (onDown, onUp) also sets isSprint, which makes the energy bar drain instead of refill, and
 * switches the sound and the camera's animation. PlayerSprint is a timed sprint that ends itself,
 * and the bar's updates are suspended while its onSprint flag is set.
 */
#include "player/sprint.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "player/controller3d_example.h"

void Sprint::reflect(eng::TypeBuilder<Sprint>& t) {
  t.field("waitTime", &Sprint::waitTime)
      .field("runningSpeed", &Sprint::runningSpeed)
      .field("walkingSpeed", &Sprint::walkingSpeed)
      .field("onSprint", &Sprint::onSprint)
      .field("controller", &Sprint::controller)
      .field("alert", &Sprint::alert)
      .field("eneryFiller", &Sprint::eneryFiller)
      .field("soundObject", &Sprint::soundObject)
      .field("cameraController", &Sprint::cameraController)
      .field("isSprintTutorial", &Sprint::isSprintTutorial)
      .method("onDown", &Sprint::onDown)
      .method("onUp", &Sprint::onUp)
      .method("PlayerSprint", &Sprint::PlayerSprint)
      .method("DisableTutorial", &Sprint::DisableTutorial);
}

void Sprint::onCreate() {
  if (!soundObject) soundObject = world().findObjectOfType<SoundManager>();
}

void Sprint::onDown() {
  // Comes before the other checks, so a press restarts paused time even on the tutorial copy or
  // with an empty bar.
  world().setTimeScale(1);
  if (isSprintTutorial) {
    // Restart the hint animation on the tutorial copy of the button.
    if (eng::Transform* first = transform().child(0)) {
      first->gameObject().setActive(false);
      first->gameObject().setActive(true);
    }
    return;
  }
  eng::Image* bar = eneryFiller.get();
  // An empty or missing bar refuses the sprint before anything has been switched on.
  if (!bar || bar->fillAmount() <= 0) return;
  if (eng::Animator* cam = cameraController.get()) cam->setBool("Sprint", true);
  if (SoundManager* sm = soundObject.get()) sm->PlaySingle(sm->RUNNING);
  if (auto* src = getComponent<eng::SoundSource>()) src->setEnabled(true);
  if (Controller3DExample* c = controller.get()) {
    c->isSprint = true;
    c->movementSpeed = kSprintSpeed;
  }
}

void Sprint::onUp() {
  // The tutorial copy returns early from onDown without starting a sprint, so there is nothing to
  // undo.
  if (isSprintTutorial) return;
  if (eng::Animator* cam = cameraController.get()) cam->setBool("Sprint", false);
  if (SoundManager* sm = soundObject.get()) sm->StopSound(SoundManager::SoundEfect::RUNNING);
  if (auto* src = getComponent<eng::SoundSource>()) src->setEnabled(false);
  if (Controller3DExample* c = controller.get()) {
    c->isSprint = false;
    // Whatever the speed was before the sprint.
    c->movementSpeed = kReleasedSpeed;
  }
}

// Each physics step starts a routine of its own that changes the bar once, so several wait at the
// same time and the bar follows the button with a delay of kBarDelay.
void Sprint::onPhysicsStep() { startRoutine(ChangeEnergy()); }

eng::Routine Sprint::ChangeEnergy() {
  if (onSprint) co_return;
  co_await eng::wait(kBarDelay);
  // Fetched after the wait, so the step uses the references and the sprint state of that moment.
  eng::Image* bar = eneryFiller.get();
  Controller3DExample* c = controller.get();
  if (!bar) co_return;
  const bool sprinting = c && c->isSprint;
  bar->setFillAmount(bar->fillAmount() + (sprinting ? -kDrainPerStep : kRefillPerStep));
  if (bar->fillAmount() == 0 && c) c->isSprint = false;
}

// Works as a toggle: the first call sets runningSpeed and schedules a second one after waitTime,
// which finds onSprint set and goes back to walkingSpeed.
void Sprint::PlayerSprint() {
  Controller3DExample* c = controller.get();
  if (!onSprint) {
    if (c) c->movementSpeed = runningSpeed;
    onSprint = true;
    callLater(&Sprint::PlayerSprint, waitTime);
  } else {
    if (c) c->movementSpeed = walkingSpeed;
    onSprint = false;
  }
}

GLOOM_COMPONENT(Sprint, eng::Component);
