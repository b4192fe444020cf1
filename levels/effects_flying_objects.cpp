/*
 * Makes objects bob in the air until a handler throws them. Each object computes its height from
 * the time since its current leg began; the handler finds the aim point on activation and waits
 * for the player to enter its trigger. That stops the player, turns the camera, queues the throw
 * and asks the HUD to fail the level. The throw hands the objects from the scripted bob to the
 * physics, once only, guarded by a shared `thrown` flag.
 */
#include "levels/effects_flying_objects.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/constant.h"
#include "hud/hud.h"
#include "player/player_controller.h"

namespace {
std::string where(const eng::Component& c) {
  return "'" + c.gameObject().name() + "' (level " + std::to_string(Constant::CurrLevel) + ")";
}
}  // namespace

void FlyingObject::reflect(eng::TypeBuilder<FlyingObject>& t) {
  t.field("moveSpeed", &FlyingObject::moveSpeed)
      .field("move_Y_Offset", &FlyingObject::move_Y_Offset)
      .field("pointA", &FlyingObject::pointA)
      .field("pointB", &FlyingObject::pointB)
      .field("reverseMove", &FlyingObject::reverseMove)
      .field("moveThisObject", &FlyingObject::moveThisObject)
      .field("startTime", &FlyingObject::startTime)
      .field("journeyLength", &FlyingObject::journeyLength)
      .field("distCovered", &FlyingObject::distCovered)
      .field("fracJourney", &FlyingObject::fracJourney);
}

void FlyingObject::onFirstFrame() {
  Rotate::onFirstFrame();
  startTime = time().time();
  const eng::Vec3 p = transform().position();
  // The resting place is the middle of the path: at height 2 with an offset of 0.5 the ends are
  // 2.5 and 1.5, and the journey is 1 long.
  pointA = p + eng::Vec3{0, move_Y_Offset, 0};
  pointB = p - eng::Vec3{0, move_Y_Offset, 0};
  journeyLength = eng::Vec3::distance(pointA, pointB);
}

void FlyingObject::onFrame() {
  Rotate::onFrame();
  // A zero offset gives a zero length, so this test also guards the division below.
  if (!moveThisObject || journeyLength <= 0 || moveSpeed <= 0) return;
  distCovered = (time().time() - startTime) * moveSpeed;
  fracJourney = distCovered / journeyLength;
  const eng::Vec3 from = reverseMove ? pointB : pointA;
  const eng::Vec3 to = reverseMove ? pointA : pointB;
  // Clamped so that a long frame cannot carry the object past the end. With a length of 1 and a
  // speed of 0.5, half a second gives 0.25, a quarter of the way.
  const float f = fracJourney < 0 ? 0 : (fracJourney > 1 ? 1 : fracJourney);
  eng::Vec3 p = transform().position();
  // Only the height is written; x and z stay as they are.
  p.y = from.y + (to.y - from.y) * f;
  transform().setPosition(p);
  // At the end of a leg the bob turns round and times the next leg from here.
  if (f >= 1) {
    reverseMove = !reverseMove;
    // Time beyond the end of the leg is dropped, not carried into the next one.
    startTime = time().time();
  }
}

void FlyingObjectsHandler::reflect(eng::TypeBuilder<FlyingObjectsHandler>& t) {
  t.field("forceMagnitude", &FlyingObjectsHandler::forceMagnitude)
      .field("radius", &FlyingObjectsHandler::radius)
      .field("flyingObjects", &FlyingObjectsHandler::flyingObjects)
      .field("pointToThrow", &FlyingObjectsHandler::pointToThrow)
      .field("playerCollide", &FlyingObjectsHandler::playerCollide)
      .method("ThrowObjects", &FlyingObjectsHandler::ThrowObjects);
}

void FlyingObjectsHandler::onActivate() {
  if (eng::GameObject* target = world().find("targetForFloatingObjects")) {
    // A target found by name replaces whatever `pointToThrow` held; if none is found, the field
    // keeps its value.
    pointToThrow = eng::Ref<eng::Transform>(target->transform());
    return;
  }
  eng::log::error("FlyingObjectsHandler on " + where(*this) +
                  ": the scene has no object named 'targetForFloatingObjects'; the objects fall where they float");
}

void FlyingObjectsHandler::onTriggerEnter(eng::Component& other) {
  // Two guards: `playerCollide` stops a second entry during the one-second wait, and `thrown`
  // stops an entry after the objects have gone by another route.
  if (playerCollide || FlyingObjectsRun::thrown || !other.gameObject().compareTag(Constant::TAG::PLAYER)) return;
  playerCollide = true;
  if (auto* pc = world().findObjectOfType<PlayerController>()) pc->StopMovementAndRotation();
  if (eng::GameObject* cam = world().findWithTag(Constant::TAG::PLAYER_CAM))
    eng::tween::lookAt(cam->transform(), transform().position(), 0.5f);
  callLater(&FlyingObjectsHandler::ThrowObjects, 1.0f);
  if (HUD* hud = world().findObjectOfType<HUD>())
    hud->LevelFailed(4.0f);
  else
    eng::log::error("FlyingObjectsHandler on " + where(*this) + ": no HUD to fail the level through");
}

void FlyingObjectsHandler::onFrame() {
  // Builds with a keyboard let a tester set the room off by hand.
  if (!FlyingObjectsRun::thrown && eng::inputOf(world()).state().keyWentDown("Space")) ThrowObjects();
}

void FlyingObjectsHandler::ThrowObjects() {
  // The bat may already have spent the objects before the player's throw comes due.
  if (FlyingObjectsRun::thrown) return;
  // Set before the loop, so the Space key and a queued call both find the throw already spent.
  FlyingObjectsRun::thrown = true;
  eng::Transform* target = pointToThrow.get();
  if (!target)
    eng::log::error("FlyingObjectsHandler on " + where(*this) + ": nothing to throw at; the objects drop instead");
  for (auto& ref : flyingObjects) {
    FlyingObject* f = ref.get();
    if (!f) {
      eng::log::error("FlyingObjectsHandler on " + where(*this) + ": a flying object in its list is missing");
      // A missing entry is logged and passed over, so the remaining objects are still thrown.
      continue;
    }
    eng::GameObject& o = f->gameObject();
    o.transform().setParent(nullptr, true);
    f->speed = 0;
    // Ends the bob; otherwise onFrame would go on setting the height against the physics body.
    f->moveThisObject = false;
    // The collider turns solid and the body is rebuilt before the push: a rebuild later in the step
    // would drop a force not yet turned into motion.
    if (auto* col = o.getComponent<eng::Collider>()) col->isTrigger = false;
    auto* body = o.getComponent<eng::Rigidbody>();
    // An object without a body gets one here, so the list may hold plain scenery.
    if (!body) body = &o.addComponent<eng::Rigidbody>();
    body->setKinematic(false);
    eng::PhysicsSystem::of(world()).bodyChanged(o);
    if (target) {
      // With a target, gravity is turned off and the explosion, centred on the target, supplies
      // the motion. Without one, the body's gravity setting is left alone.
      body->setGravity(false);
      body->addExplosion(forceMagnitude, target->position(), radius);
    }
  }
}

GLOOM_COMPONENT(FlyingObject, Rotate);
GLOOM_COMPONENT(FlyingObjectsHandler, eng::Component);
