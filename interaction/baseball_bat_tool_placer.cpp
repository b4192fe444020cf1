/*
 * Plays out the bat throw in timed steps after the tool is placed. OnToolPlaced() turns the
 * player's camera, then schedules ThrowBaseballBat() at one second and
 * DistractAllFloatingObjects() at two. Both work on the inherited mObject, the placed bat.
 */
#include "interaction/baseball_bat_tool_placer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "levels/effects_flying_objects.h"

void BaseballBatToolPlacer::reflect(eng::TypeBuilder<BaseballBatToolPlacer>& t) {
  t.field("pointForBaseballBatThrow", &BaseballBatToolPlacer::pointForBaseballBatThrow)
      .field("targetForFloatingObjects", &BaseballBatToolPlacer::targetForFloatingObjects)
      .method("ThrowBaseballBat", &BaseballBatToolPlacer::ThrowBaseballBat)
      .method("DistractAllFloatingObjects", &BaseballBatToolPlacer::DistractAllFloatingObjects);
}

void BaseballBatToolPlacer::onCreate() {
  ToolPlacer::onCreate();
  // The search by name is only a fallback; a target that is already set is kept.
  if (!targetForFloatingObjects) targetForFloatingObjects = eng::Ref<eng::GameObject>(world().find("targetForFloatingObjects"));
}

void BaseballBatToolPlacer::OnToolPlaced() {
  ToolPlacer::OnToolPlaced();
  if (eng::GameObject* cam = world().findWithTag("PlayerCam"))
    if (pointForBaseballBatThrow)
      eng::tween::lookAt(cam->transform(), pointForBaseballBatThrow->transform().position(), 0.5f);
  // The camera turn takes half a second, so it is over before the bat moves.
  callLater(&BaseballBatToolPlacer::ThrowBaseballBat, 1.0f);
  callLater(&BaseballBatToolPlacer::DistractAllFloatingObjects, 2.0f);
}

void BaseballBatToolPlacer::ThrowBaseballBat() {
  eng::GameObject* bat = mObject.get();
  if (!bat) return;
  if (targetForFloatingObjects) bat->transform().setPosition(targetForFloatingObjects->transform().position());
  // The bat leaves its parent so that the parent's movement no longer carries it along.
  bat->transform().setParent(nullptr, true);
  if (auto* body = bat->getComponent<eng::Rigidbody>()) {
    // The negative force draws the bat towards the point instead of pushing it away, within a
    // radius of 10.
    if (pointForBaseballBatThrow) body->addExplosion(-500, pointForBaseballBatThrow->transform().position(), 10);
    body->setGravity(true);
  }
}

void BaseballBatToolPlacer::DistractAllFloatingObjects() {
  FlyingObjectsHandler* handler = world().findObjectOfType<FlyingObjectsHandler>();
  if (!handler) return;
  // The handler must have its throw point before ThrowObjects() runs; with no bat it keeps the one
  // it had.
  if (mObject) handler->pointToThrow = eng::Ref<eng::Transform>(mObject->transform());
  handler->ThrowObjects();
}

GLOOM_COMPONENT(BaseballBatToolPlacer, ToolPlacer);
