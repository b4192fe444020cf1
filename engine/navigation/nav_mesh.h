#pragma once
// A navigation mesh: baked with Recast from triangle soup, held and queried with Detour, and
// written to / read from a cache file stamped with a hash of everything that went into the bake.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

// What the mesh is baked for. Agent sizes are in metres, slope in degrees.
struct NavMeshSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.15f;    // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  float minRegionArea = 4;   // m^2: smaller islands are dropped
  float maxEdgeLength = 12;  // m
};

// A doorway of the mesh: a prism over a convex outline on the ground plane (world x/z, y ignored)
// from `minY` to `maxY`. The bake keeps the walkable surface inside it in polygons of their own, so a
// door can be shut for some walkers and stay open for others without touching the rest of the mesh.
struct NavGateArea {
  std::vector<Vec3> outline;  // convex, at least three points
  float minY = 0, maxY = 0;
  bool contains(Vec3 p) const;
};

// Who a path is for: agents walk through every doorway; a walker that must open doors itself (the
// player) finds closed ones shut.
enum class NavPassage { Everything, OpenGatesOnly };

// World-space triangles; three indices per triangle. A triangle is walkable from the side where its
// vertices run clockwise (seen from above, that is the upper side of a floor).
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  void addBox(const Mat4& toWorld, Vec3 center, Vec3 size);
  void addMesh(const Mat4& toWorld, const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);
  size_t triangleCount() const { return indices.size() / 3; }
  std::vector<NavGateArea> gates;
};

// A path as straight-line corners from start to end.
struct NavPath {
  enum class Status { Invalid, Partial, Complete };
  Status status = Status::Invalid;
  std::vector<Vec3> corners;
  bool valid() const { return status != Status::Invalid; }
  // Sum of the corner-to-corner distances; 0 with fewer than two corners.
  float length() const;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes a mesh; null with `error` filled when nothing walkable came out or the input is bad.
  static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry, const NavMeshSettings& settings,
                                       std::string* error = nullptr);
  // A mesh from baked data (as data() returns it).
  static std::unique_ptr<NavMesh> fromData(std::vector<uint8_t> data, std::string* error = nullptr);

  // The hash of a bake's inputs, as stamped in cache files.
  static uint64_t inputHash(const NavGeometry& geometry, const NavMeshSettings& settings);
  // Writes the mesh with its input hash; false with `error` on failure.
  bool save(const std::string& path, uint64_t hash, std::string* error = nullptr) const;
  // Reads a cache file. Returns null when there is none, when its hash differs from `expectedHash`
  // (error says "stale"), or when it is damaged (error names the file and what is wrong).
  static std::unique_ptr<NavMesh> load(const std::string& path, uint64_t expectedHash, std::string* error = nullptr);
  // The cache file if it is current, otherwise a fresh bake written to it. `baked` tells which.
  static std::unique_ptr<NavMesh> loadOrBake(const std::string& path, const NavGeometry& geometry,
                                             const NavMeshSettings& settings, bool* baked = nullptr,
                                             std::string* error = nullptr);

  const std::vector<uint8_t>& data() const { return data_; }
  const NavMeshSettings& settings() const { return settings_; }
  int polygonCount() const;

  // ---- queries ----
  // The nearest point on the mesh within `maxDistance` of `point` (any direction); false if none.
  bool samplePosition(Vec3 point, float maxDistance, Vec3* out) const;
  // Whether `point` is on the mesh (within a small tolerance, and the agent height above it).
  bool isOnMesh(Vec3 point, float tolerance = 0.3f) const;
  // A path between two points. Start and end are first moved to the nearest mesh point (within a
  // couple of metres); with no reachable end the path leads to the reachable point nearest to it
  // (Partial). Invalid when either end is off the mesh.
  NavPath findPath(Vec3 start, Vec3 end, NavPassage passage = NavPassage::Everything) const;
  // The gate polygons whose centre lies inside `area`.
  std::vector<uint64_t> gatePolygons(const NavGateArea& area) const;
  // Shuts or opens polygons for walkers that go by open gates only.
  void setGateClosed(const std::vector<uint64_t>& polygons, bool closed);
  // Walkable length along a path between two points; infinity when there is no path.
  float pathLength(Vec3 start, Vec3 end) const;

  dtNavMesh* detour() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter& filter() const { return *filter_; }
  // How far around a point the nearest-polygon search looks.
  Vec3 searchExtents() const;

 private:
  NavMesh() = default;
  bool init(std::vector<uint8_t> data, std::string* error);

  std::vector<uint8_t> data_;
  NavMeshSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<dtQueryFilter> openGatesFilter_;
};

}  // namespace eng
