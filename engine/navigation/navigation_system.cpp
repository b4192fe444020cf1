/*
 * Keeps one world's mesh, its crowd and the registered agents and gates in step through a single
 * dirty flag. Changes to geometry, gates or settings only set the flag; the next path query or
 * agent update then rebuilds before it goes on. The crowd works on the mesh's Detour data, so it
 * is freed before the mesh is replaced, and each agent's `idx_` is a slot in that crowd, put back
 * to -1 whenever the crowd goes. Agents and gates are held as plain pointers that this system does
 * not own.
 */
#include "engine/navigation/navigation_system.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_gate.h"
#include "engine/navigation/nav_mesh_static.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

namespace eng {

namespace {
// Once all 256 slots are taken, dtCrowd::addAgent returns -1, the same value `idx_` holds for an
// agent outside the crowd.
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;
}  // namespace

NavigationSystem::NavigationSystem(World& w) : world_(&w), cacheDir_(contentRoot() + "/scenes") {}

// Agents and gates may outlive the system, so their links back are cleared first. The mesh is a
// member and goes after this body, when the crowd using it is already freed.
NavigationSystem::~NavigationSystem() {
  for (NavAgent* a : agents_) {
    a->idx_ = -1;
    a->system_ = nullptr;
  }
  for (NavGate* gate : gates_) gate->attach(nullptr);
  dtFreeCrowd(crowd_);
}

void NavigationSystem::setSettings(const NavMeshSettings& s) {
  settings_ = s;
  dirty_ = true;
}

void NavigationSystem::setCacheDirectory(std::string dir) { cacheDir_ = std::move(dir); }

std::string NavigationSystem::cacheFileName(const std::string& scene, uint64_t hash) {
  char hex[17];
  // Sixteen zero-padded digits and the terminator fill the 17 bytes: scene "house" with hash 42
  // gives "house-000000000000002a.navmesh".
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return scene + "-" + hex + ".navmesh";
}

// Gathers and hashes the whole geometry on each call, so it is not cheap enough for a per-frame
// query.
std::string NavigationSystem::cachePath() const {
  if (cacheDir_.empty() || !world_ || world_->sceneName().empty()) return {};
  return cacheDir_ + "/" + cacheFileName(world_->sceneName(), NavMesh::inputHash(collectGeometry(), settings_));
}

NavGeometry NavigationSystem::collectGeometry() const {
  NavGeometry g;
  if (!world_) return g;
  for (NavMeshStatic* s : world_->findObjectsOfType<NavMeshStatic>(false)) {
    std::vector<Collider*> colliders = s->includeChildren ? s->gameObject().getComponentsInChildren<Collider>()
                                                          : s->gameObject().getComponents<Collider>();
    for (Collider* c : colliders) {
      if (!c->isActiveAndEnabled() || c->isTrigger) continue;
      const Mat4& m = c->gameObject().transform().localToWorld();
      if (auto* b = dynamic_cast<BoxCollider*>(c)) {
        g.addBox(m, b->center, b->size);
      } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        g.addMesh(m, mc->vertices(), mc->indices());
      }
    }
  }
  for (NavGate* gate : gates_) g.gates.push_back(gate->area());
  return g;
}

void NavigationSystem::addGate(NavGate& g) {
  if (std::find(gates_.begin(), gates_.end(), &g) == gates_.end()) gates_.push_back(&g);
  dirty_ = true;
}

void NavigationSystem::removeGate(NavGate& g) {
  gates_.erase(std::remove(gates_.begin(), gates_.end(), &g), gates_.end());
  dirty_ = true;
}

void NavigationSystem::rebuild() {
  // Cleared before the work, so an empty or failed build is not tried again on every query, only
  // after the next change.
  dirty_ = false;
  for (NavAgent* a : agents_) a->idx_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_.reset();
  for (NavGate* gate : gates_) gate->attach(nullptr);
  NavGeometry g = collectGeometry();
  if (g.indices.empty()) return;
  std::string error;
  std::string path;
  if (!cacheDir_.empty() && !world_->sceneName().empty())
    path = cacheDir_ + "/" + cacheFileName(world_->sceneName(), NavMesh::inputHash(g, settings_));
  // Stands for the direct bake below, which reports no flag; loadOrBake overwrites it.
  lastBaked_ = true;
  if (!path.empty())
    mesh_ = NavMesh::loadOrBake(path, g, settings_, &lastBaked_, &error);
  else
    mesh_ = NavMesh::bake(g, settings_, &error);
  ++builds_;
  if (!mesh_) {
    log::warning("navigation" + (world_->sceneName().empty() ? std::string() : " for scene \"" + world_->sceneName() + "\"") +
                 ": " + error);
    return;
  }
  for (NavGate* gate : gates_) gate->attach(mesh_.get());
  resetCrowd();
}

// Clearing the flag keeps the next query from replacing the installed mesh; a later geometry, gate
// or settings change still does. Null leaves the world without mesh and crowd.
void NavigationSystem::setMesh(std::unique_ptr<NavMesh> mesh) {
  for (NavAgent* a : agents_) a->idx_ = -1;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_ = std::move(mesh);
  dirty_ = false;
  for (NavGate* gate : gates_) gate->attach(mesh_.get());
  if (mesh_) resetCrowd();
}

// Needs a mesh, and the old crowd already freed, since the pointer is overwritten. If setup fails
// the mesh stays, so paths can still be queried while agents stand still.
void NavigationSystem::resetCrowd() {
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->detour())) {
    log::error("navigation: could not set up the crowd");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  // A light avoidance setting: a handful of agents in a house do not need more, and a hundred stay
  // cheap.
  dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &p);
}

// The pointer holds only until the next rebuild, setMesh or scene unload, so callers should ask
// again rather than keep it.
NavMesh* NavigationSystem::mesh() {
  if (dirty_) rebuild();
  return mesh_.get();
}

NavPath NavigationSystem::findPath(Vec3 start, Vec3 end, NavPassage passage) {
  // Counted even when there is no mesh; pathLength comes through here and counts as well.
  ++pathSearches_;
  NavMesh* m = mesh();
  return m ? m->findPath(start, end, passage) : NavPath{};
}

float NavigationSystem::pathLength(Vec3 start, Vec3 end) {
  NavPath p = findPath(start, end);
  return p.valid() ? p.length() : std::numeric_limits<float>::infinity();
}

bool NavigationSystem::samplePosition(Vec3 point, float maxDistance, Vec3* out) {
  NavMesh* m = mesh();
  return m && m->samplePosition(point, maxDistance, out);
}

void NavigationSystem::add(NavAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  a.system_ = this;
  a.idx_ = -1;  // joins the crowd at the next update or query, once the scene is complete
}

void NavigationSystem::remove(NavAgent& a) {
  // A slot number means something only while its crowd exists.
  if (crowd_ && a.idx_ >= 0) crowd_->removeAgent(a.idx_);
  a.idx_ = -1;
  a.system_ = nullptr;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavigationSystem::updateAgents(float dt) {
  if (agents_.empty()) return;
  if (dirty_) rebuild();
  if (!crowd_) return;
  for (NavAgent* a : agents_) {
    if (a->idx_ < 0) {
      a->attachToCrowd();
      continue;
    }
    // Moved by someone else (a teleport): the agent continues from there.
    if (a->gameObject().transform().worldVersion() != a->writtenVersion_) {
      a->detachFromCrowd();
      a->attachToCrowd();
      continue;
    }
    a->pushParams();
  }
  // Runs after the loop, so newly attached and teleported agents already take part in this step.
  crowd_->update(dt, nullptr);
  for (NavAgent* a : agents_) a->afterUpdate(dt);
}

void NavigationSystem::input(World& w) {
  float dt = w.time().deltaTime();
  // A zero step also puts off attaching agents and any pending rebuild, though a path query can
  // still trigger the latter.
  if (dt > 0) updateAgents(dt);
}

// The lists keep their entries; only what depends on the old mesh is dropped, and the flag makes
// the next use build anew.
void NavigationSystem::sceneUnloaded(World&) {
  for (NavAgent* a : agents_) a->idx_ = -1;
  for (NavGate* gate : gates_) gate->attach(nullptr);
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_.reset();
  dirty_ = true;
}

}  // namespace eng
