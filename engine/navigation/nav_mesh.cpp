/*
 * Turns scene triangles into a single-tile Detour navigation mesh and answers nearest-point and
 * path queries on it. loadOrBake covers the whole route: it hashes geometry and settings, tries
 * the cache file under that hash, and otherwise runs Recast's stages and writes the result back.
 * Baked and loaded bytes both end in init, which walks the tile with validTile before Detour gets
 * a copy, and data_ keeps the unpatched bytes that save writes. Failures come back as null or
 * false, with a sentence in the error string if one was passed. Path searches rewrite the node
 * pool inside the shared query_ although the methods are const, so one mesh must not be searched
 * from several threads at once.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'G', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
// Goes into the input hash as well as the file header. load compares it before the hash, so
// raising it makes older files report a stale format.
constexpr uint32_t kFormatVersion = 1;
// Bounds both the polygon list and the corner list in findPath. A route through more polygons is
// cut at this length and comes back as Partial.
constexpr int kMaxPathPolys = 512;
// Detour accepts at most DT_VERTS_PER_POLYGON vertices per polygon, so this may not be raised
// beyond that.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;

// Running 64-bit hash: xor in a byte, then multiply, so the order of the bytes matters. It gives
// both the cache key and the checksum in the file, so a change to either constant makes existing
// cache files stale.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void add(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // Hashes the raw bytes of the value, so T must be a plain type without padding or pointers,
  // whose bytes would differ between equal values.
  template <class T>
  void add(const T& v) {
    add(&v, sizeof v);
  }
};

// The order of these eight values is part of both the file format and the hash, and settingsFrom
// must mirror it index for index. Reordering them needs a new kFormatVersion, or old files would
// load with swapped settings.
void settingsArray(const NavMeshSettings& s, float out[8]) {
  float v[8] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                s.cellSize,    s.cellHeight,  s.minRegionArea, s.maxEdgeLength};
  std::memcpy(out, v, sizeof v);
}
NavMeshSettings settingsFrom(const float v[8]) {
  NavMeshSettings s;
  s.agentRadius = v[0];
  s.agentHeight = v[1];
  s.agentMaxClimb = v[2];
  s.agentMaxSlope = v[3];
  s.cellSize = v[4];
  s.cellHeight = v[5];
  s.minRegionArea = v[6];
  s.maxEdgeLength = v[7];
  return s;
}

void fail(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Nothing the game bakes lies farther out than this, and Recast's grid needs a finite box.
constexpr float kWorldBound = 10000.0f;
// A height field of more cells than this would take gigabytes; a house needs a small fraction.
constexpr long long kMaxGridCells = 16ll << 20;
// Limits one side separately from the cell total. The total of 16 << 20 allows 4096 x 4096 cells,
// or 8192 x 2048 at the longest side.
constexpr int kMaxGridSide = 8192;

// Uses %g to keep messages short: 10000 prints as "10000", where std::to_string would give
// "10000.000000".
std::string shown(float v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool inWorld(float v) { return std::isfinite(v) && std::fabs(v) <= kWorldBound; }

// Copies the value out instead of casting the pointer, because a byte buffer promises no alignment
// for T. The caller must have checked that offset plus sizeof(T) lies inside the buffer.
template <class T>
T readAt(const uint8_t* base, size_t offset) {
  T v;
  std::memcpy(&v, base + offset, sizeof v);
  return v;
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
constexpr size_t align4(size_t n) { return (n + 3) & ~size_t(3); }

// Detour trusts a tile's header and indices completely: it carves the byte block into arrays by the
// counts and follows every index without a check. So a tile is walked here first, against its own
// byte length, and refused whole when anything would reach outside it.
bool validTile(const uint8_t* data, size_t size, std::string* why) {
  auto bad = [&](const std::string& text) {
    fail(why, text);
    return false;
  };
  if (!data || size < sizeof(dtMeshHeader))
    return bad(std::to_string(size) + " bytes is too short for a mesh tile");
  const auto h = readAt<dtMeshHeader>(data, 0);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
    return bad("the data is not a mesh tile of this version");
  if (h.x != 0 || h.y != 0 || h.layer != 0) return bad("the tile is not the single tile of a mesh");
  const int counts[] = {h.polyCount,   h.vertCount,      h.maxLinkCount,    h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
  // Besides refusing negatives, the ceiling of 1 << 24 keeps the int sums below from overflowing:
  // offMeshBase + offMeshConCount is at most 1 << 25.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return bad("a count in the tile header is out of range (" + std::to_string(c) + ")");
  // Polygons store vertex indices as 16-bit numbers, so 65535 is the most that can be named.
  if (h.vertCount > 0xffff || h.polyCount > 0xffff) return bad("more vertices or polygons than a tile can index");
  for (int k = 0; k < 3; ++k)
    if (!inWorld(h.bmin[k]) || !inWorld(h.bmax[k]) || h.bmin[k] > h.bmax[k])
      return bad("the tile bounds are not a finite box");
  // Detour finds the tile by dividing by its width and quantises the bounding volumes to 16 bits.
  const float extent = std::max(h.bmax[0] - h.bmin[0], std::max(h.bmax[1] - h.bmin[1], h.bmax[2] - h.bmin[2]));
  if (h.bmax[0] - h.bmin[0] < 1e-3f || h.bmax[2] - h.bmin[2] < 1e-3f) return bad("the tile bounds are empty");
  // Written as a negated comparison so that NaN is refused too. The product is the largest
  // quantised coordinate: a factor of 10 allows an extent of 6553.5.
  if (!(h.bvQuantFactor > 0) || h.bvQuantFactor * extent > 65535.0f)
    return bad("the tile's bounding-volume scale is out of range");
  if (!std::isfinite(h.bvQuantFactor) || !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
      !std::isfinite(h.walkableClimb))
    return bad("the tile header holds a number that is not finite");
  // Off-mesh connections take the last polygon slots, from offMeshBase on. The ground polygons
  // before them each need a detail entry, which the loop below reads by polygon index.
  if (h.offMeshBase + h.offMeshConCount != h.polyCount || h.detailMeshCount < h.offMeshBase)
    return bad("the polygon, connection and detail counts disagree");

  // Detour's layout of a tile, in order.
  const size_t oVerts = align4(sizeof(dtMeshHeader));
  const size_t oPolys = oVerts + align4(sizeof(float) * 3 * size_t(h.vertCount));
  const size_t oLinks = oPolys + align4(sizeof(dtPoly) * size_t(h.polyCount));
  // The link array is only measured, never read here: Detour fills it itself when it adds the
  // tile.
  const size_t oDetail = oLinks + align4(sizeof(dtLink) * size_t(h.maxLinkCount));
  const size_t oDetailVerts = oDetail + align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount));
  const size_t oDetailTris = oDetailVerts + align4(sizeof(float) * 3 * size_t(h.detailVertCount));
  const size_t oBv = oDetailTris + align4(4 * size_t(h.detailTriCount));
  const size_t oOff = oBv + align4(sizeof(dtBVNode) * size_t(h.bvNodeCount));
  const size_t end = oOff + align4(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount));
  // This equality is what lets the loops below read by index without further bounds checks: each
  // array that the counts describe now lies inside data.
  if (end != size)
    return bad("the tile header describes " + std::to_string(end) + " bytes but the tile holds " +
               std::to_string(size));

  for (size_t i = 0; i < size_t(h.vertCount) * 3; ++i)
    if (!inWorld(readAt<float>(data, oVerts + i * sizeof(float)))) return bad("a vertex lies outside the world");
  for (size_t i = 0; i < size_t(h.detailVertCount) * 3; ++i)
    if (!inWorld(readAt<float>(data, oDetailVerts + i * sizeof(float))))
      return bad("a detail vertex lies outside the world");
  for (int i = 0; i < h.polyCount; ++i) {
    const auto p = readAt<dtPoly>(data, oPolys + size_t(i) * sizeof(dtPoly));
    const bool link = i >= h.offMeshBase;
    // Place and type must agree, because the checks below treat a polygon by its position in the
    // list.
    if (link != (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION))
      return bad("polygon " + std::to_string(i) + " has the wrong type for its place");
    if (link ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON))
      return bad("polygon " + std::to_string(i) + " has " + std::to_string(p.vertCount) + " vertices");
    for (int k = 0; k < p.vertCount; ++k) {
      if (p.verts[k] >= h.vertCount) return bad("polygon " + std::to_string(i) + " names a missing vertex");
      // Neighbours are stored one higher than their index, with 0 for none, so n may equal
      // polyCount: with 10 polygons, 10 names polygon 9. Values with DT_EXT_LINK set describe a
      // tile border instead of an index.
      const unsigned short n = p.neis[k];
      if (!(n & DT_EXT_LINK) && n > h.polyCount)
        return bad("polygon " + std::to_string(i) + " names a missing neighbour");
    }
    // Off-mesh connections have no detail entry, so reading one at this index could run past the
    // detail array.
    if (link) continue;
    const auto d = readAt<dtPolyDetail>(data, oDetail + size_t(i) * sizeof(dtPolyDetail));
    // Detour's nearest-point search walks a polygon's detail triangles and has no answer without one.
    if (d.triCount == 0) return bad("the detail of polygon " + std::to_string(i) + " has no triangles");
    // Summed in size_t, since the 32-bit bases could otherwise wrap round to a small number and
    // pass.
    if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
        size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
      return bad("the detail of polygon " + std::to_string(i) + " reaches past the detail arrays");
    bool outline = false;
    for (size_t t = 0; t < d.triCount; ++t) {
      // Four bytes per triangle: three vertex indices, then the edge flags. Indices below the
      // polygon's vertex count name its own corners and the rest count on into its detail
      // vertices, so with 5 corners index 6 is detail vertex 1.
      const uint8_t* tri = data + oDetailTris + (size_t(d.triBase) + t) * 4;
      for (size_t k = 0; k < 3; ++k)
        if (tri[k] >= p.vertCount + d.vertCount)
          return bad("a detail triangle of polygon " + std::to_string(i) + " names a missing vertex");
      // Edge flags, two bits per edge: the nearest point off a polygon is sought on its outline.
      outline = outline || (tri[3] & (DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4));
    }
    if (!outline) return bad("the detail of polygon " + std::to_string(i) + " has no outline edge");
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const auto n = readAt<dtBVNode>(data, oBv + size_t(i) * sizeof(dtBVNode));
    // A value of zero or more is a leaf's polygon index. A negative one says how many nodes to
    // jump ahead when the box is missed, and may land just past the last node, which ends the
    // walk: node 3 of 10 may hold -7 but not -8. The negation is done in long long because the
    // lowest int has no positive counterpart.
    if (n.i >= 0 ? n.i >= h.polyCount : -static_cast<long long>(n.i) > h.bvNodeCount - i)
      return bad("bounding volume node " + std::to_string(i) + " points outside the tile");
  }
  for (int i = 0; i < h.offMeshConCount; ++i) {
    const auto c = readAt<dtOffMeshConnection>(data, oOff + size_t(i) * sizeof(dtOffMeshConnection));
    // Connection i belongs to polygon offMeshBase + i, so the pairing can be checked without a
    // search.
    if (c.poly != h.offMeshBase + i) return bad("off-mesh connection " + std::to_string(i) + " names the wrong polygon");
    for (float v : c.pos)
      if (!inWorld(v)) return bad("off-mesh connection " + std::to_string(i) + " lies outside the world");
    if (!std::isfinite(c.rad) || c.rad < 0) return bad("off-mesh connection " + std::to_string(i) + " has a bad radius");
  }
  return true;
}

// What a bake is asked for must make sense before Recast sizes anything by it.
bool validSettings(const NavMeshSettings& s, std::string* why) {
  struct Bound {
    const char* name;
    float value, lo, hi;
  };
  // Both cell dimensions have a lower bound above zero because bake divides by them.
  const Bound bounds[] = {{"agent radius", s.agentRadius, 0, 100},       {"agent height", s.agentHeight, 0.01f, 100},
                          {"agent climb", s.agentMaxClimb, 0, 100},      {"agent slope", s.agentMaxSlope, 0, 90},
                          {"cell size", s.cellSize, 0.01f, 100},         {"cell height", s.cellHeight, 0.01f, 100},
                          {"minimum region area", s.minRegionArea, 0, 1e6f}, {"maximum edge length", s.maxEdgeLength, 0, 1e4f}};
  // Tests for being inside the range and negates it, so that NaN, which fails each comparison, is
  // refused.
  for (const Bound& b : bounds)
    if (!(b.value >= b.lo && b.value <= b.hi)) {
      fail(why, std::string(b.name) + " " + shown(b.value) + " is outside " + shown(b.lo) + " .. " + shown(b.hi));
      return false;
    }
  return true;
}

// Recast's working structures, freed whatever happens.
struct BakeState {
  // Each pointer starts null and Recast's free functions accept null, so bake can return from any
  // stage and only what was allocated is released.
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~BakeState() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

}  // namespace

// ---- geometry ----

void NavGeometry::addBox(const Mat4& m, Vec3 c, Vec3 size) {
  Vec3 h = size * 0.5f;
  // Indices are offset by the vertices already present, so many shapes can share one pair of
  // lists.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // Bits 0, 1 and 2 of i choose the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vec3 p{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    vertices.push_back(m.transformPoint(p));
  }
  // Each face as a quad of corner indices and its outward normal in the box's frame.
  struct Face {
    int a, b, c, d;
    Vec3 n;
  };
  static const Face faces[6] = {{0, 2, 6, 4, {-1, 0, 0}}, {1, 5, 7, 3, {1, 0, 0}}, {0, 4, 5, 1, {0, -1, 0}},
                                {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 6, 7, 5, {0, 0, 1}}};
  for (const Face& f : faces) {
    int q[4] = {f.a, f.b, f.c, f.d};
    Vec3 n = m.transformVector(f.n);
    // Splits the quad into a fan from its first corner: 0, 2, 6, 4 gives the triangles 0, 2, 6 and
    // 0, 6, 4.
    for (int t = 0; t < 2; ++t) {
      uint32_t i0 = base + q[0], i1 = base + q[1 + t], i2 = base + q[2 + t];
      // Recast's up side is where cross(v1 - v0, v2 - v0) points; face it outwards.
      Vec3 cr = Vec3::cross(vertices[i1] - vertices[i0], vertices[i2] - vertices[i0]);
      // The test runs on transformed corners, so a matrix that mirrors the box, and with it the
      // winding, still gives outward faces.
      if (Vec3::dot(cr, n) < 0) std::swap(i1, i2);
      indices.insert(indices.end(), {i0, i1, i2});
    }
  }
}

// Keeps the winding it is given, unlike addBox. Floors must face up after the transform, or the
// slope test in bake will not mark them walkable. The indices in idx count from the start of v.
void NavGeometry::addMesh(const Mat4& m, const std::vector<Vec3>& v, const std::vector<uint32_t>& idx) {
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (const Vec3& p : v) vertices.push_back(m.transformPoint(p));
  for (uint32_t i : idx) indices.push_back(base + i);
}

float NavPath::length() const {
  float len = 0;
  for (size_t i = 1; i < corners.size(); ++i) len += Vec3::distance(corners[i - 1], corners[i]);
  return len;
}

// ---- mesh ----

NavMesh::~NavMesh() {
  // The query points into the mesh, so it goes first. Both calls accept null, which lets a mesh
  // whose init failed halfway be destroyed. The tile copy is freed along with mesh_.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Hashes each list's length before its contents, so bytes cannot move from one list to the other
// unnoticed. Floats go in bit for bit and in order: the same shapes added in another order give
// another hash and a new bake.
uint64_t NavMesh::inputHash(const NavGeometry& g, const NavMeshSettings& s) {
  Fnv f;
  f.add(kFormatVersion);
  float sa[8];
  settingsArray(s, sa);
  f.add(sa, sizeof sa);
  f.add(g.vertices.size());
  f.add(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  f.add(g.indices.size());
  f.add(g.indices.data(), g.indices.size() * sizeof(uint32_t));
  return f.h;
}

std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& g, const NavMeshSettings& s, std::string* error) {
  if (g.indices.empty() || g.indices.size() % 3 != 0) {
    fail(error, "navigation bake: " + std::to_string(g.indices.size()) + " indices is not a set of triangles");
    return nullptr;
  }
  for (uint32_t i : g.indices)
    if (i >= g.vertices.size()) {
      fail(error, "navigation bake: index " + std::to_string(i) + " beyond " + std::to_string(g.vertices.size()) +
                      " vertices");
      return nullptr;
    }
  std::string why;
  if (!validSettings(s, &why)) {
    fail(error, "navigation bake: " + why);
    return nullptr;
  }
  for (size_t i = 0; i < g.vertices.size(); ++i) {
    const Vec3& v = g.vertices[i];
    if (!inWorld(v.x) || !inWorld(v.y) || !inWorld(v.z)) {
      fail(error, "navigation bake: vertex " + std::to_string(i) + " (" + shown(v.x) + ", " + shown(v.y) + ", " +
                      shown(v.z) + ") lies outside the world (" + shown(kWorldBound) + " m from the origin)");
      return nullptr;
    }
  }

  // At least one vertex exists here, because a non-empty index list has passed the range check
  // above. Recast reads the array as consecutive floats, so Vec3 must stay exactly x, y, z.
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.indices.size() / 3);
  std::vector<int> tris(g.indices.begin(), g.indices.end());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the grid never grants more room or a
  // higher step than asked for. With cells of 0.25, a height of 1.8 becomes 8 cells, a climb of
  // 0.4 becomes 1 and a radius of 0.4 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Measured in cells. A result of 0 turns off the splitting of long outline edges.
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Converts a surface area to a number of cells: 2 square metres with cells of 0.5 m is 2 / 0.25
  // = 8 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  {
    // The grid is sized in doubles so that a wide scene is refused, not wrapped round.
    const double w = std::ceil((double(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
    const double h = std::ceil((double(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
    // A scene 500 m square with cells of 0.1 m needs 5000 x 5000 = 25 million cells, so it is
    // refused by the total although each side is within its limit.
    if (w > kMaxGridSide || h > kMaxGridSide || w * h > double(kMaxGridCells)) {
      fail(error, "navigation bake: the scene spans " + shown(cfg.bmax[0] - cfg.bmin[0]) + " x " +
                      shown(cfg.bmax[2] - cfg.bmin[2]) + " m, too wide for cells of " + shown(cfg.cs) + " m");
      return nullptr;
    }
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  BakeState st;
  st.hf = rcAllocHeightfield();
  if (!st.hf || !rcCreateHeightfield(&ctx, *st.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    fail(error, "navigation bake: out of memory for a " + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " height field");
    return nullptr;
  }
  // Areas start as 0, unwalkable, and the next call marks only triangles within the slope limit.
  // Steep triangles are still rasterised, so walls go on blocking the space they fill.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *st.hf, cfg.walkableClimb)) {
    fail(error, "navigation bake: rasterising the triangles failed");
    return nullptr;
  }
  // This filter makes low obstacles such as kerbs walkable, while the two after it take
  // walkability away. It has to run first, or it could restore spans that the ledge filter had
  // removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *st.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *st.hf);

  st.chf = rcAllocCompactHeightfield();
  // The chain stops at the first failure and its order matters: eroding by the radius comes before
  // the regions are grown, so the mesh marks where an agent's centre may be, and the regions need
  // the distance field. The border of 0 suits a single tile without neighbours.
  if (!st.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *st.hf, *st.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *st.chf) || !rcBuildDistanceField(&ctx, *st.chf) ||
      !rcBuildRegions(&ctx, *st.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    fail(error, "navigation bake: building walkable regions failed");
    return nullptr;
  }
  st.cset = rcAllocContourSet();
  if (!st.cset || !rcBuildContours(&ctx, *st.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *st.cset)) {
    fail(error, "navigation bake: tracing region outlines failed");
    return nullptr;
  }
  st.pmesh = rcAllocPolyMesh();
  if (!st.pmesh || !rcBuildPolyMesh(&ctx, *st.cset, cfg.maxVertsPerPoly, *st.pmesh)) {
    fail(error, "navigation bake: building polygons failed");
    return nullptr;
  }
  st.dmesh = rcAllocPolyMeshDetail();
  if (!st.dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *st.pmesh, *st.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *st.dmesh)) {
    fail(error, "navigation bake: building the height detail failed");
    return nullptr;
  }
  // Recast counts an empty result as success. Without this check dtCreateNavMeshData would refuse
  // it and the error would wrongly blame the mesh's size.
  if (st.pmesh->npolys == 0) {
    fail(error, "navigation bake: nothing in the scene is walkable for an agent of radius " +
                    std::to_string(s.agentRadius) + " and height " + std::to_string(s.agentHeight));
    return nullptr;
  }
  // Recast leaves the flags at 0, and the query filter passes only polygons with at least one
  // included flag. Without this step no query would find anything.
  for (int i = 0; i < st.pmesh->npolys; ++i)
    if (st.pmesh->areas[i] == RC_WALKABLE_AREA) st.pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams p{};
  p.verts = st.pmesh->verts;
  p.vertCount = st.pmesh->nverts;
  p.polys = st.pmesh->polys;
  p.polyAreas = st.pmesh->areas;
  p.polyFlags = st.pmesh->flags;
  p.polyCount = st.pmesh->npolys;
  p.nvp = st.pmesh->nvp;
  p.detailMeshes = st.dmesh->meshes;
  p.detailVerts = st.dmesh->verts;
  p.detailVertsCount = st.dmesh->nverts;
  p.detailTris = st.dmesh->tris;
  p.detailTriCount = st.dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg. Detour stores them in the tile
  // header, where fromData reads them back.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, st.pmesh->bmin);
  rcVcopy(p.bmax, st.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navSize = 0;
  if (!dtCreateNavMeshData(&p, &navData, &navSize)) {
    fail(error, "navigation bake: the polygon mesh is too large for one tile (" + std::to_string(p.vertCount) +
                    " vertices)");
    return nullptr;
  }
  // Detour's allocator made the buffer, so after the copy dtFree has to release it rather than
  // delete.
  std::vector<uint8_t> data(navData, navData + navSize);
  dtFree(navData);

  auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
  // Set by hand because the tile header holds only radius, height and climb, while save writes all
  // eight settings.
  mesh->settings_ = s;
  if (!mesh->init(std::move(data), error)) return nullptr;
  return mesh;
}

// Expects a freshly made NavMesh, since it overwrites mesh_ and query_ without freeing them. On
// failure the members may be half set, so the callers drop the whole object.
bool NavMesh::init(std::vector<uint8_t> data, std::string* error) {
  data_ = std::move(data);
  std::string why;
  if (!validTile(data_.data(), data_.size(), &why)) {
    fail(error, "navigation mesh: " + why);
    return false;
  }
  // Detour fixes up the tile in place, so it gets a copy of its own. It frees the copy only once it
  // has taken the tile; a refused tile stays ours to free.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data_.size()), DT_ALLOC_PERM));
  if (!copy) {
    fail(error, "navigation mesh: out of memory for a tile of " + std::to_string(data_.size()) + " bytes");
    return false;
  }
  std::memcpy(copy, data_.data(), data_.size());
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(data_.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    fail(error, "navigation mesh: Detour refused the mesh tile");
    return false;
  }
  query_ = dtAllocNavMeshQuery();
  // 4096 is the number of search nodes. A search that uses them up ends with the best route found
  // so far, which findPath reports as Partial.
  if (!query_ || dtStatusFailed(query_->init(mesh_, 4096))) {
    fail(error, "navigation mesh: could not set up path queries");
    return false;
  }
  filter_ = std::make_unique<dtQueryFilter>();
  // Includes every flag bit and excludes none, yet a polygon whose flags are 0 still fails, as it
  // shares no bit with the mask.
  filter_->setIncludeFlags(0xFFFF);
  filter_->setExcludeFlags(0);
  return true;
}

std::unique_ptr<NavMesh> NavMesh::fromData(std::vector<uint8_t> data, std::string* error) {
  auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
  std::string why;
  if (!validTile(data.data(), data.size(), &why)) {
    fail(error, "navigation mesh: " + why);
    return nullptr;
  }
  // The header can be read only after validTile has accepted the bytes, so the check runs here as
  // well as in init. Settings that the header lacks, such as cell size, keep their defaults.
  const auto header = readAt<dtMeshHeader>(data.data(), 0);
  mesh->settings_.agentRadius = header.walkableRadius;
  mesh->settings_.agentHeight = header.walkableHeight;
  mesh->settings_.agentMaxClimb = header.walkableClimb;
  if (!mesh->init(std::move(data), error)) return nullptr;
  return mesh;
}

// The mesh has just one tile, at index 0. Gives 0 before a mesh is set up.
int NavMesh::polygonCount() const {
  const dtNavMesh* m = mesh_;
  const dtMeshTile* t = m ? m->getTile(0) : nullptr;
  return t && t->header ? t->header->polyCount : 0;
}

// ---- cache files ----

bool NavMesh::save(const std::string& path, uint64_t hash, std::string* error) const {
  std::error_code ec;
  auto dir = std::filesystem::path(path).parent_path();
  // An error here is not reported by itself: if the directory is still missing, opening the file
  // below fails and says so.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // Written beside the target and renamed into place, so a reader never sees half a file. The
  // temporary name is this process's own: several games (or test processes) may bake the same scene
  // at once, and two writers must never share one temporary file.
  static std::atomic<unsigned> counter{0};
  // The counter keeps apart two saves within one process: the first save of level.nav in process
  // 4321 writes level.nav.4321.0.tmp. Staying in the target's directory keeps the rename within
  // one file system.
  std::string tmp = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  {
    // The inner scope closes the stream, and so writes out its buffer, before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      fail(error, "navigation cache " + path + ": cannot write the file");
      return false;
    }
    float sa[8];
    settingsArray(settings_, sa);
    uint32_t size = static_cast<uint32_t>(data_.size());
    Fnv f;
    // The checksum covers the tile bytes only, so load checks the settings separately with
    // validSettings.
    f.add(data_.data(), data_.size());
    // load reads these fields back in exactly this order: magic, version, hash, settings, size,
    // tile, checksum. Numbers are written as they lie in memory, so the file suits machines with
    // the same byte order.
    out.write(kMagic, sizeof kMagic);
    out.write(reinterpret_cast<const char*>(&kFormatVersion), sizeof kFormatVersion);
    out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
    out.write(reinterpret_cast<const char*>(sa), sizeof sa);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    out.write(reinterpret_cast<const char*>(&f.h), sizeof f.h);
    if (!out) {
      fail(error, "navigation cache " + path + ": writing failed");
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // A separate error code, so that removing the temporary file does not overwrite the rename
    // error reported below.
    std::error_code ignored;
    std::filesystem::remove(tmp, ignored);
    fail(error, "navigation cache " + path + ": " + ec.message());
    return false;
  }
  return true;
}

std::unique_ptr<NavMesh> NavMesh::load(const std::string& path, uint64_t expectedHash, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // An empty message means there is no file to open, which loadOrBake passes over without a
    // warning.
    fail(error, "");
    return nullptr;
  }
  char magic[8];
  uint32_t version = 0, size = 0;
  uint64_t hash = 0, check = 0;
  float sa[8];
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(&version), sizeof version);
  if (!in || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    fail(error, "navigation cache " + path + ": not a navigation mesh file");
    return nullptr;
  }
  if (version != kFormatVersion) {
    // loadOrBake searches for the word "stale" in this message and in the hash one below to tell
    // an outdated file from a damaged one, so the wording matters.
    fail(error, "navigation cache " + path + ": stale (format " + std::to_string(version) + ")");
    return nullptr;
  }
  in.read(reinterpret_cast<char*>(&hash), sizeof hash);
  if (!in) {
    fail(error, "navigation cache " + path + ": truncated header");
    return nullptr;
  }
  if (hash != expectedHash) {
    fail(error, "navigation cache " + path + ": stale (the scene changed since it was baked)");
    return nullptr;
  }
  in.read(reinterpret_cast<char*>(sa), sizeof sa);
  in.read(reinterpret_cast<char*>(&size), sizeof size);
  // The size is capped at 256 MiB before the vector is allocated, so a damaged field cannot demand
  // up to 4 GiB.
  if (!in || size > (256u << 20)) {
    fail(error, "navigation cache " + path + ": truncated or damaged header");
    return nullptr;
  }
  std::vector<uint8_t> data(size);
  in.read(reinterpret_cast<char*>(data.data()), size);
  in.read(reinterpret_cast<char*>(&check), sizeof check);
  // Once a read falls short the stream stays failed and later reads do nothing, so one test covers
  // both the tile and the checksum.
  if (!in) {
    fail(error, "navigation cache " + path + ": truncated (expected " + std::to_string(size) + " bytes of mesh)");
    return nullptr;
  }
  Fnv f;
  f.add(data.data(), data.size());
  // Compared before the tile is parsed, so changed bytes are reported as damage and not as some
  // odd fault in the structure.
  if (f.h != check) {
    fail(error, "navigation cache " + path + ": damaged (checksum mismatch)");
    return nullptr;
  }
  auto mesh = std::unique_ptr<NavMesh>(new NavMesh());
  mesh->settings_ = settingsFrom(sa);
  std::string why;
  if (!validSettings(mesh->settings_, &why)) {
    fail(error, "navigation cache " + path + ": damaged (" + why + ")");
    return nullptr;
  }
  if (!mesh->init(std::move(data), &why)) {
    fail(error, "navigation cache " + path + ": " + why);
    return nullptr;
  }
  return mesh;
}

std::unique_ptr<NavMesh> NavMesh::loadOrBake(const std::string& path, const NavGeometry& g, const NavMeshSettings& s,
                                             bool* baked, std::string* error) {
  uint64_t hash = inputHash(g, s);
  std::string why;
  if (auto m = load(path, hash, &why)) {
    if (baked) *baked = false;
    return m;
  }
  // A damaged file is worth a warning; a missing or stale one is the normal way to a fresh bake.
  if (!why.empty() && why.find("stale") == std::string::npos) log::warning(why + "; baking anew");
  // Set before the bake runs, so it is true even when baking fails and null is returned.
  if (baked) *baked = true;
  auto m = bake(g, s, error);
  if (!m) return nullptr;
  std::string saveError;
  // A failed save costs only another bake next time: the mesh is still returned and error is left
  // alone.
  if (!m->save(path, hash, &saveError)) log::warning(saveError);
  return m;
}

// ---- queries ----

Vec3 NavMesh::searchExtents() const { return {2.0f, std::max(settings_.agentHeight, 2.0f), 2.0f}; }

// Refuses a distance that is zero, negative or NaN, and writes out only on success.
bool NavMesh::samplePosition(Vec3 point, float maxDistance, Vec3* out) const {
  if (!query_ || !(maxDistance > 0)) return false;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when nothing lies in the box, leaving ref at 0, so both have to be
  // tested.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, nearest)) || !ref) return false;
  Vec3 p{nearest[0], nearest[1], nearest[2]};
  // The search box reaches farther at its corners than maxDistance: with 2, a point offset by 1.5
  // on x and z is inside the box but about 2.12 away, and is refused here.
  if (Vec3::distance(p, point) > maxDistance) return false;
  if (out) *out = p;
  return true;
}

bool NavMesh::isOnMesh(Vec3 point, float tolerance) const {
  if (!query_) return false;
  // Looser in height than sideways, so that a point somewhat above the surface still counts. With
  // an agent height of 1.8 and a tolerance of 0.1 the box reaches 0.9 up and down, and only the
  // sideways distance is tested afterwards.
  float ext[3] = {tolerance, std::max(settings_.agentHeight * 0.5f, tolerance), tolerance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, nearest)) || !ref) return false;
  float dx = nearest[0] - point.x, dz = nearest[2] - point.z;
  return dx * dx + dz * dz <= tolerance * tolerance;
}

NavPath NavMesh::findPath(Vec3 start, Vec3 end) const {
  NavPath path;
  if (!query_) return path;
  Vec3 ext = searchExtents();
  // Both start at 0 and stay 0 when no polygon is near, so the test below also covers failed
  // lookups whose status is not read.
  dtPolyRef sref = 0, eref = 0;
  float spos[3], epos[3];
  query_->findNearestPoly(&start.x, &ext.x, filter_.get(), &sref, spos);
  query_->findNearestPoly(&end.x, &ext.x, filter_.get(), &eref, epos);
  if (!sref || !eref) return path;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus st = query_->findPath(sref, eref, spos, epos, filter_.get(), polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return path;
  // The second test catches a route cut short by kMaxPathPolys, whose last polygon is not the
  // goal's.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != eref;
  float target[3] = {epos[0], epos[1], epos[2]};
  // The goal lies outside the last polygon reached, so the route is aimed at the nearest point on
  // that polygon instead, which keeps the corners on the mesh.
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], epos, target, nullptr);
  float straight[kMaxPathPolys * 3];
  int nstraight = 0;
  // Pulls the route tight through the polygons, leaving the start, the turns and the end, with
  // three floats for each corner.
  query_->findStraightPath(spos, target, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
  path.status = partial ? NavPath::Status::Partial : NavPath::Status::Complete;
  path.corners.reserve(nstraight);
  for (int i = 0; i < nstraight; ++i) path.corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return path;
}

float NavMesh::pathLength(Vec3 start, Vec3 end) const {
  NavPath p = findPath(start, end);
  // An invalid path would add up to 0 and look like the shortest of all, hence infinity. A partial
  // path is measured only as far as it gets, so a finite length does not prove that end can be
  // reached.
  return p.valid() ? p.length() : std::numeric_limits<float>::infinity();
}

}  // namespace eng
