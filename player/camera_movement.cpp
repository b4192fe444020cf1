/*
 * Each physics step tries the candidate points in order, and ViewingPosCheck stores the first
 * clear one in newPos. The camera then moves part of the way there and SmoothLookAt turns it from
 * its new position. newPos keeps its value between steps, so when all five points are blocked the
 * camera goes on towards the last clear one.
 */
#include "player/camera_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

void CameraMovement::reflect(eng::TypeBuilder<CameraMovement>& t) {
  t.field("smooth", &CameraMovement::smooth)
      .field("player", &CameraMovement::player)
      .field("relCameraPos", &CameraMovement::relCameraPos)
      .field("relCameraPosMag", &CameraMovement::relCameraPosMag)
      .field("newPos", &CameraMovement::newPos);
}

void CameraMovement::onCreate() {
  // An offset of (0, 3, -4) has length 5 and gives 4.5. This is both the height of the point above
  // the player and the ray length, so a ray from the standard position ends 0.5 short of the
  // player.
  relCameraPosMag = relCameraPos.length() - 0.5f;
  newPos = transform().position();
}

void CameraMovement::onPhysicsStep() {
  eng::Transform* p = player.get();
  if (!p) return;
  const eng::Vec3 standardPos = p->position() + relCameraPos;
  const eng::Vec3 abovePos = p->position() + eng::Vec3::up() * relCameraPosMag;
  const eng::Vec3 checkPoints[5] = {
      standardPos,
      eng::Vec3::lerp(standardPos, abovePos, 0.25f),
      eng::Vec3::lerp(standardPos, abovePos, 0.5f),
      eng::Vec3::lerp(standardPos, abovePos, 0.75f),
      abovePos,
  };
  for (const eng::Vec3& c : checkPoints)
    if (ViewingPosCheck(c)) break;
  // At smooth 1.5 and a 0.02 s step this is 0.03: 3% of the remaining gap is closed per step.
  const float t = smooth * time().deltaTime();
  transform().setPosition(eng::Vec3::lerp(transform().position(), newPos, t));
  SmoothLookAt();
}

bool CameraMovement::ViewingPosCheck(eng::Vec3 checkPos) {
  eng::Transform* p = player.get();
  eng::RaycastHit hit;
  if (eng::PhysicsSystem::of(world()).raycast(checkPos, p->position() - checkPos, relCameraPosMag, &hit)) {
    // The player's own colliders may sit on child objects of the followed transform.
    eng::Transform* h = hit.transform();
    if (!h || !h->isChildOf(*p)) return false;
  }
  newPos = checkPos;
  return true;
}

void CameraMovement::SmoothLookAt() {
  // Relies on onPhysicsStep having returned already when player is null.
  const eng::Vec3 rel = player->position() - transform().position();
  // With the camera practically on the player there is no direction to look in, so the rotation is
  // kept.
  if (rel.sqrLength() < eng::kEpsilon) return;
  const eng::Quat look = eng::Quat::lookRotation(rel, eng::Vec3::up());
  transform().setRotation(eng::Quat::slerp(transform().rotation(), look, smooth * time().deltaTime()));
}

GLOOM_COMPONENT(CameraMovement, eng::Component);
