#pragma once
// Navigation for one world: the scene's mesh (baked from its navigation-static geometry, or read
// from the cache file beside the scene when the geometry is unchanged) and the crowd that moves the
// agents.
//
// Decisions the game relies on:
//  - Paths are computed at once, so an agent's remaining distance is known as soon as a destination
//    is set (infinity when there is no path). A destination that cannot be reached gives a path to
//    the reachable point nearest to it.
//  - Agents move once per frame, at the start of the frame (before the physics steps, so trigger
//    volumes see them where they are), by the scaled frame time; not at all at time scale 0.
//  - The mesh is built when first needed and rebuilt (usually from the cache) when navigation-static
//    geometry appears or goes away; a scene unload drops it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace eng {

class NavAgent;
class NavGate;

class NavigationSystem : public EngineSystem {
 public:
  explicit NavigationSystem(World& w);
  ~NavigationSystem() override;
  static NavigationSystem& of(World& w) { return w.getOrAddSystem<NavigationSystem>(w); }

  // Settings for the bake (from the project settings).
  void setSettings(const NavMeshSettings& s);
  const NavMeshSettings& settings() const { return settings_; }
  // Where cache files go; empty disables the cache. A file is named after the scene and the hash of
  // the geometry and settings it was baked from ("<dir>/<scene>-<hash>.navmesh"), so each level
  // built into one scene keeps a mesh of its own.
  void setCacheDirectory(std::string dir);
  const std::string& cacheDirectory() const { return cacheDir_; }
  static std::string cacheFileName(const std::string& scene, uint64_t inputHash);
  // The file the current scene's mesh is cached in (empty without a scene name or a directory).
  std::string cachePath() const;

  // The current mesh, building it if needed; null when the scene has nothing walkable.
  NavMesh* mesh();
  // Whether the last build came from a fresh bake (false: from the cache).
  bool lastBuildBaked() const { return lastBaked_; }
  int buildCount() const { return builds_; }
  // Installs a mesh directly (tools and tests); agents move onto it.
  void setMesh(std::unique_ptr<NavMesh> mesh);
  void geometryChanged() { dirty_ = true; }
  // The triangles the bake would use: colliders of navigation-static objects.
  NavGeometry collectGeometry() const;

  // Path between two points, and its walkable length (infinity with no path).
  NavPath findPath(Vec3 start, Vec3 end, NavPassage passage = NavPassage::Everything);
  // Paths searched so far (benchmarks count them).
  uint64_t pathSearches() const { return pathSearches_; }
  float pathLength(Vec3 start, Vec3 end);
  bool samplePosition(Vec3 point, float maxDistance, Vec3* out);

  // Moves every agent by `dt` seconds (normally called by the frame).
  void updateAgents(float dt);

  void input(World& w) override;
  void sceneUnloaded(World&) override;

  // ---- for agents ----
  void add(NavAgent& a);
  void remove(NavAgent& a);
  dtCrowd* crowd() { return crowd_; }
  // ---- for gates ----
  void addGate(NavGate& g);
  void removeGate(NavGate& g);
  size_t agentCount() const { return agents_.size(); }

 private:
  void rebuild();
  void resetCrowd();

  World* world_ = nullptr;
  NavMeshSettings settings_;
  std::string cacheDir_;
  std::unique_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  std::vector<NavAgent*> agents_;
  std::vector<NavGate*> gates_;
  bool dirty_ = true;
  bool lastBaked_ = false;
  int builds_ = 0;
  uint64_t pathSearches_ = 0;
};

}  // namespace eng
