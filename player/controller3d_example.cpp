/*
 * Walks the player relative to the camera and turns the body to face the way it goes. onFrame
 * reads the stick into movement, sets the sound and bobbing, and hands over to
 * CommonMovementMethod, which works out the direction, restarts the turning routine and moves the
 * character. MoveWithEvent enters the same path with a 2D input.
 */
#include "player/controller3d_example.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/ui/joystick.h"
#include "player/player_controller.h"

void Controller3DExample::reflect(eng::TypeBuilder<Controller3DExample>& t) {
  t.field("ROTATE_SPEED", &Controller3DExample::ROTATE_SPEED)
      .field("movementSpeed", &Controller3DExample::movementSpeed)
      .field("Hud", &Controller3DExample::Hud)
      .field("MovementJoystick", &Controller3DExample::MovementJoystick)
      .field("_characterController", &Controller3DExample::_characterController)
      .field("_mainCameraTransform", &Controller3DExample::_mainCameraTransform)
      .field("_transformCache", &Controller3DExample::_transformCache)
      .field("_playerTransform", &Controller3DExample::_playerTransform)
      .field("mainCamera", &Controller3DExample::mainCamera)
      .field("vel", &Controller3DExample::vel)
      .field("isActive", &Controller3DExample::isActive)
      .field("breathing", &Controller3DExample::breathing)
      .field("isSprint", &Controller3DExample::isSprint)
      .field("isRotateTutorial", &Controller3DExample::isRotateTutorial)
      .field("movement", &Controller3DExample::movement)
      .method("StopMovement", &Controller3DExample::StopMovement);
}

void Controller3DExample::onCreate() {
  Hud = world().findWithTag("HUD");
  if (!_characterController) _characterController = getComponent<eng::CharacterMover>();
  if (!_mainCameraTransform)
    if (eng::GameObject* cam = world().findWithTag("MainCamera")) _mainCameraTransform = &cam->transform();
  _transformCache = &transform();
  // RotateTowards turns this transform, not the player's own, so turning the body does not turn
  // the object that carries the mover.
  if (!_playerTransform) _playerTransform = transform().find("Cocoon");
}

void Controller3DExample::setWalkingSound(bool on) {
  // The walking sound is the source on the player itself; `breathing` is a different one.
  if (auto* s = getComponent<eng::SoundSource>()) s->setEnabled(on);
}

void Controller3DExample::setBobbing(bool on) {
  if (eng::GameObject* cam = mainCamera.get())
    if (auto* a = cam->getComponent<eng::Animator>()) a->setEnabled(on);
}

void Controller3DExample::onFrame() {
  // Guards just the reading of input. The move below still runs when this is off, so the downward
  // pull goes on, and movement keeps its last value, which is why StopMovement also clears it.
  if (isActive) {
    eng::Joystick* stick = MovementJoystick.get();
    movement = stick ? eng::Vec3{stick->axis("Horizontal"), 0, stick->axis("Vertical")} : eng::Vec3{};
    // While sprinting the player runs straight along the camera's direction, whatever the stick says.
    if (isSprint) movement = {0, 0, 1};
    const float x = movement.x, z = movement.z;
    if (x == 0 && z == 0) {
      setWalkingSound(false);
      setBobbing(false);
    } else if ((z > 0 || x > 0) && !isRotateTutorial) {
      // The sound needs a positive movementSpeed; the bobbing does not.
      if (movementSpeed > 0) setWalkingSound(true);
      setBobbing(true);
    } else if (isRotateTutorial) {
      setBobbing(false);
    }
    // Pulling back or left keeps whatever sound and bobbing were on before.
  }
  CommonMovementMethod(movement);
}

void Controller3DExample::CommonMovementMethod(eng::Vec3 move) {
  // A camera that appeared after the player (a template instantiated later) is picked up here.
  if (!_mainCameraTransform)
    if (eng::GameObject* cam = world().findWithTag("MainCamera")) _mainCameraTransform = &cam->transform();
  eng::Vec3 direction = _mainCameraTransform ? _mainCameraTransform->transformDirection(move) : move;
  // Flattened before normalizing, so a camera looking down does not slow the walk: (0, -0.6, 0.8)
  // becomes (0, 0, 1). Normalizing also drops the stick's strength, so a half push walks at full
  // speed.
  direction.y = 0;
  direction = direction.normalized();
  FaceDirection(direction);
  const float dt = time().deltaTime();
  // A displacement for this frame, not a speed.
  vel = direction * movementSpeed * dt;
  // Set anew rather than added up, so the fall has a constant rate: 0.196 units in a 0.02 s frame,
  // on the ground or off it.
  vel.y = -9.8f * dt;
  if (eng::CharacterMover* mover = _characterController.get()) mover->move(vel);
}

void Controller3DExample::MoveWithEvent(eng::Vec2 inputMovement) {
  CommonMovementMethod({inputMovement.x, 0, inputMovement.y});
}

void Controller3DExample::StopMovement() {
  setWalkingSound(false);
  setBobbing(false);
  // Prefers the one on this object and otherwise takes one found in the world.
  PlayerController* pc = getComponent<PlayerController>();
  if (!pc) pc = world().findObjectOfType<PlayerController>();
  if (pc)
    if (eng::GameObject* cn = pc->myCNControl.get()) cn->setActive(false);
  isActive = false;
  movement = {};
}

void Controller3DExample::FaceDirection(eng::Vec3 direction) {
  // This is called for every move, so the previous routine must end first, or several would pull
  // the body towards different directions.
  if (turn_) stopRoutine(turn_);
  turn_ = {};
  // On an inactive object the old turn is dropped and no new one begins.
  if (!gameObject().activeInHierarchy()) return;
  turn_ = startRoutine(RotateTowards(direction));
}

eng::Routine Controller3DExample::RotateTowards(eng::Vec3 direction) {
  // No input means no direction to face, so the body keeps its last one.
  if (direction.sqrLength() == 0) co_return;
  const eng::Quat goal = eng::Quat::lookRotation(direction, eng::Vec3::up());
  while (true) {
    eng::Transform* body = _playerTransform.get();
    if (!body) co_return;
    body->setRotation(eng::Quat::slerp(body->rotation(), goal, time().deltaTime() * ROTATE_SPEED));
    co_await eng::nextFrame();
    // Fetched again because the body may have gone while the routine waited for the next frame.
    body = _playerTransform.get();
    // For unit vectors a squared gap of 0.2 is an angle of about 26 degrees, so the routine ends
    // once the body is that close, not when it is exactly aligned.
    if (!body || (direction - body->forward()).sqrLength() <= 0.2f) co_return;
  }
}

GLOOM_COMPONENT(Controller3DExample, eng::Component);
