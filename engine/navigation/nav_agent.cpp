/*
 * Drives a game object over the navigation mesh as one agent of a Detour crowd, with idx_ as its
 * slot and -1 while it has none. A destination outlives the slot: it is stored first, turned into
 * a path of our own, and the crowd is then sent to a point on that path. After the crowd has
 * moved, afterUpdate copies the agent's position back to the transform and detects arrival. The
 * path is cached per frame, and setting pathFrame_ to ~0ull forces a new search.
 */
#include "engine/navigation/nav_agent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/navigation_system.h"

namespace eng {

GLOOM_COMPONENT(NavAgent, Component);

void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("heightOffset", &NavAgent::heightOffset)
      .field("faceTravel", &NavAgent::faceTravel)
      .field("avoidOthers", &NavAgent::avoidOthers)
      .field("anticipate", &NavAgent::anticipate);
}

NavAgent::~NavAgent() {
  if (system_) system_->remove(*this);
}

void NavAgent::onActivate() { NavigationSystem::of(world()).add(*this); }
void NavAgent::onDeactivate() {
  if (system_) system_->remove(*this);
}
void NavAgent::onDestroy() {
  if (system_) system_->remove(*this);
}

namespace {
// Builds the crowd's parameters from the fields, clamping them so that radius and height stay
// positive and speed and acceleration never go negative. A stopped agent keeps its slot and target
// but gets a top speed of 0.
dtCrowdAgentParams paramsOf(const NavAgent& a, NavAgent* self, bool stopped) {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.01f);
  p.height = std::max(a.height, 0.01f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = stopped ? 0.0f : std::max(a.speed, 0.0f);
  // Both ranges scale with the body: a radius of 0.5 gives 6 units for neighbours and 15 for path
  // shortcuts.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.avoidOthers) p.updateFlags |= DT_CROWD_SEPARATION;
  if (a.anticipate) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  p.userData = self;
  return p;
}
}  // namespace

void NavAgent::attachToCrowd() {
  // Calling this again while a slot is held does nothing, so one component never occupies two
  // slots.
  if (!system_ || idx_ >= 0) return;
  dtCrowd* crowd = system_->mesh() ? system_->crowd() : nullptr;
  if (!crowd) return;
  Transform& tr = gameObject().transform();
  // The transform sits heightOffset above the point the crowd tracks; afterUpdate adds the same
  // offset back.
  Vec3 pos = tr.position() - Vec3{0, heightOffset, 0};
  dtCrowdAgentParams p = paramsOf(*this, this, stopped_ || speed <= 0);
  idx_ = crowd->addAgent(&pos.x, &p);
  if (idx_ < 0) {
    log::error("NavAgent on \"" + gameObject().name() + "\": the crowd is full");
    return;
  }
  appliedSpeed_ = p.maxSpeed;
  appliedAccel_ = acceleration;
  appliedRadius_ = radius;
  writtenVersion_ = tr.worldVersion();
  arrived_ = false;
  // A new slot has no target, so a destination given earlier, or before a warp, is requested again
  // here.
  if (hasDestination_) requestTarget();
}

void NavAgent::detachFromCrowd() {
  if (system_ && system_->crowd() && idx_ >= 0) system_->crowd()->removeAgent(idx_);
  idx_ = -1;
}

// Call only while the agent holds a slot. Comparing the effective speed makes stopping count as a
// change: at speed 3, a stop turns 3 into 0 and is pushed once.
void NavAgent::pushParams() {
  float eff = (stopped_ || speed <= 0) ? 0.0f : speed;
  if (eff == appliedSpeed_ && acceleration == appliedAccel_ && radius == appliedRadius_) return;
  dtCrowdAgentParams p = paramsOf(*this, this, stopped_ || speed <= 0);
  system_->crowd()->updateAgentParameters(idx_, &p);
  appliedSpeed_ = eff;
  appliedAccel_ = acceleration;
  appliedRadius_ = radius;
}

// The crowd is sent to the end of our own path (the reachable point nearest the destination),
// pulled back along it by the stopping distance, so it slows down and halts exactly there.
void NavAgent::requestTarget() {
  dtCrowd* crowd = system_ ? system_->crowd() : nullptr;
  NavMesh* mesh = system_ ? system_->mesh() : nullptr;
  if (!crowd || !mesh || idx_ < 0) return;
  arrived_ = false;
  pathFrame_ = ~0ull;
  refreshPath();
  if (!path_.valid() || path_.corners.empty()) {
    crowd->resetMoveTarget(idx_);
    return;
  }
  // If the whole path fits within the stopping distance, the agent counts as arrived and is given
  // no target.
  float keep = path_.length() - std::max(stoppingDistance, 0.0f);
  if (keep <= 0) {
    arrived_ = true;
    crowd->resetMoveTarget(idx_);
    return;
  }
  Vec3 target = path_.corners.back();
  if (stoppingDistance > 0) {
    float walked = 0;
    for (size_t i = 1; i < path_.corners.size(); ++i) {
      float seg = Vec3::distance(path_.corners[i - 1], path_.corners[i]);
      if (walked + seg >= keep) {
        // Example: segments of 3 and 2 with a stopping distance of 1 give keep = 4. The second
        // segment starts at walked = 3, so the target lies (4 - 3) / 2 = 0.5 along it.
        target = Vec3::lerp(path_.corners[i - 1], path_.corners[i], seg > 0 ? (keep - walked) / seg : 0);
        break;
      }
      walked += seg;
    }
  }
  // Half-extents of the search box. The point already lies on our path, so a narrow box is enough
  // sideways, with more room vertically for height differences.
  float ext[3] = {0.5f, std::max(height, 1.0f), 0.5f};
  dtPolyRef ref = 0;
  float pos[3];
  mesh->query()->findNearestPoly(&target.x, ext, &mesh->filter(), &ref, pos);
  if (!ref) {
    crowd->resetMoveTarget(idx_);
    return;
  }
  crowd->requestMoveTarget(idx_, ref, pos);
}

bool NavAgent::setDestination(Vec3 target) {
  destination_ = target;
  // Set before attaching, because attachToCrowd requests a target only when a destination is
  // present.
  hasDestination_ = true;
  arrived_ = false;
  pathFrame_ = ~0ull;
  if (!system_) return false;  // disabled: kept for when the agent is enabled
  if (idx_ < 0) attachToCrowd();
  if (idx_ < 0) return false;
  if (!isOnMesh()) {
    log::warning("NavAgent on \"" + gameObject().name() + "\": a destination was set while the agent is not on the navigation mesh");
    return false;
  }
  requestTarget();
  return path_.valid();
}

void NavAgent::resetPath() {
  hasDestination_ = false;
  path_ = {};
  if (system_ && system_->crowd() && idx_ >= 0) system_->crowd()->resetMoveTarget(idx_);
}

void NavAgent::refreshPath() {
  // At most one search per frame, however often path() or remainingDistance() is called, unless
  // pathFrame_ was invalidated in between.
  uint64_t frame = attached() ? time().frameCount() : 0;
  if (pathFrame_ == frame) return;
  pathFrame_ = frame;
  if (!hasDestination_ || !system_) {
    path_ = {};
    return;
  }
  Vec3 from = gameObject().transform().position() - Vec3{0, heightOffset, 0};
  if (idx_ >= 0 && system_->crowd()) {
    const dtCrowdAgent* ag = system_->crowd()->getAgent(idx_);
    // Prefer the crowd's own position, which is where the agent really stands on the mesh; the
    // transform serves only while there is no valid agent.
    if (ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID) from = {ag->npos[0], ag->npos[1], ag->npos[2]};
  }
  path_ = system_->findPath(from, destination_);
}

const NavPath& NavAgent::path() {
  refreshPath();
  return path_;
}

// Measures to the end of the path, not to the pulled-back target, so an agent halted by a stopping
// distance of 1 still reads about 1. Without a path the result is infinity, which no "close
// enough" test accepts.
float NavAgent::remainingDistance() {
  refreshPath();
  return path_.valid() ? path_.length() : std::numeric_limits<float>::infinity();
}

bool NavAgent::isOnMesh() const {
  if (!system_ || idx_ < 0 || !system_->crowd()) return false;
  const dtCrowdAgent* ag = system_->crowd()->getAgent(idx_);
  return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

Vec3 NavAgent::velocity() const {
  if (!isOnMesh()) return {};
  const dtCrowdAgent* ag = system_->crowd()->getAgent(idx_);
  return {ag->vel[0], ag->vel[1], ag->vel[2]};
}

bool NavAgent::warp(Vec3 position) {
  if (!system_ || !system_->mesh()) return false;
  Vec3 p;
  Vec3 ext = system_->mesh()->searchExtents();
  // Sampling comes before detaching, so a failed warp leaves the agent and its slot as they were.
  if (!system_->mesh()->samplePosition(position, std::max(ext.x, ext.y), &p)) return false;
  // The order matters: attachToCrowd returns early while a slot is held, and it takes the new
  // agent's position from the transform.
  detachFromCrowd();
  gameObject().transform().setPosition(p + Vec3{0, heightOffset, 0});
  attachToCrowd();
  pathFrame_ = ~0ull;
  return isOnMesh();
}

void NavAgent::afterUpdate(float dt) {
  if (idx_ < 0 || !system_->crowd()) return;
  const dtCrowdAgent* ag = system_->crowd()->getAgent(idx_);
  if (!ag || !ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
  Transform& tr = gameObject().transform();
  Vec3 pos{ag->npos[0], ag->npos[1] + heightOffset, ag->npos[2]};
  // Vertical speed is dropped so that slopes and stairs do not tilt the object when it turns to
  // face its travel.
  Vec3 vel{ag->vel[0], 0, ag->vel[2]};
  // The length is squared, so this means faster than 0.01 units per second; below that the
  // direction is too unsteady to face.
  if (faceTravel && vel.sqrLength() > 1e-4f) {
    Quat want = Quat::lookRotation(vel.normalized());
    tr.setPositionAndRotation(pos, Quat::rotateTowards(tr.rotation(), want, angularSpeed * dt));
  } else if (!(tr.position() == pos)) {
    // An agent standing still writes nothing: its object, and the colliders and volumes it carries,
    // have not moved, and the physics need not look at them again.
    tr.setPosition(pos);
  }
  // Read after the write above, so the stored version already includes our own move.
  writtenVersion_ = tr.worldVersion();
  pathFrame_ = ~0ull;

  // Arrival: the crowd slows down towards its target; once there the agent stops for good.
  if (hasDestination_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
      (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    float left = 0;
    Vec3 prev{ag->npos[0], ag->npos[1], ag->npos[2]};
    for (int i = 0; i < ag->ncorners; ++i) {
      Vec3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
      left += Vec3::distance(prev, c);
      prev = c;
    }
    // Dropping the target keeps the agent from hunting around the last few hundredths of a unit;
    // arrived_ keeps this block from running again until a new request clears it.
    if (left <= 0.05f) {
      arrived_ = true;
      system_->crowd()->resetMoveTarget(idx_);
    }
  }
}

}  // namespace eng
