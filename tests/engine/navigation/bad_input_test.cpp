// Bad bake input and crafted cache files: each is refused with a reason before Recast or Detour sees
// it, and a refused cache is replaced by a fresh bake of the scene.
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/core/log.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;

namespace {

// The cache file's layout: magic, format, input hash, eight settings, tile size, tile, checksum.
constexpr size_t kTileSizeAt = 8 + 4 + 8 + 32;
// The tile size sits at byte 52 and takes 4 bytes, so the tile starts at byte 56; the 8-byte
// checksum follows its last byte.
constexpr size_t kTileAt = kTileSizeAt + 4;

// The result has to equal the checksum the cache expects for the same bytes, or the altered files
// would not be refused for the reasons the cases name. Multiplication wraps modulo 2^64, and empty
// data gives the starting value.
uint64_t fnv(const std::vector<uint8_t>& d) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : d) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Rewrites a cache file around a changed tile, with a checksum that matches it, as a crafted file
// would be.
void rewriteTile(const std::string& path, const std::function<void(std::vector<uint8_t>&)>& change) {
  // The file must already be a complete cache, since the offsets below are used without a length
  // check. The test bakes one just before each call.
  std::vector<uint8_t> file = readFile(path);
  uint32_t size = 0;
  std::memcpy(&size, file.data() + kTileSizeAt, 4);
  std::vector<uint8_t> tile(file.begin() + kTileAt, file.begin() + kTileAt + size);
  // Magic, format, input hash and settings are kept byte for byte, so that only the tile can be
  // the cause of a refusal.
  std::vector<uint8_t> head(file.begin(), file.begin() + kTileSizeAt);
  change(tile);
  // The size and checksum are taken after the change, which may shorten or lengthen the tile.
  const uint32_t newSize = static_cast<uint32_t>(tile.size());
  const uint64_t sum = fnv(tile);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  out.write(reinterpret_cast<const char*>(&newSize), 4);
  out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
  out.write(reinterpret_cast<const char*>(&sum), 8);
}

// Copies the header out, passes one field through f and copies it back, because the byte vector
// holds no dtMeshHeader object to point at. The tile must be at least one header long.
template <class T>
void patchHeader(std::vector<uint8_t>& tile, T dtMeshHeader::*field, std::function<T(T)> f) {
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  h.*field = f(h.*field);
  std::memcpy(tile.data(), &h, sizeof h);
}

// Changes are relative, so the cases need not know the baked counts. The amount is captured by
// value because the returned function outlives this call.
std::function<int(int)> bump(int by) {
  return [by](int v) { return v + by; };
}

// Detour lays a tile out as header, vertices, polygons, links, detail meshes, detail vertices and
// detail triangles, each section padded to 4 bytes: 13 becomes 16, 16 stays 16. The counts come
// from the tile's own header, so this must run on a header whose counts are unchanged.
size_t polysOffset(const std::vector<uint8_t>& tile) {
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  auto a4 = [](size_t n) { return (n + 3) & ~size_t(3); };
  return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * size_t(h.vertCount));
}

// Skips the polygons and links as well, which gives the detail mesh of the first polygon.
size_t detailOffset(const std::vector<uint8_t>& tile) {
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  auto a4 = [](size_t n) { return (n + 3) & ~size_t(3); };
  return polysOffset(tile) + a4(sizeof(dtPoly) * size_t(h.polyCount)) + a4(sizeof(dtLink) * size_t(h.maxLinkCount));
}

TEST_F(NavTest, CraftedCacheTilesAreRefusedAndTheSceneIsBakedAgain) {
  const NavGeometry g = nav().collectGeometry();
  // The default settings here match those given to loadOrBake below; a different hash would have
  // the file refused as stale instead of for its tile.
  const uint64_t hash = NavMesh::inputHash(g, {});
  const std::string path = dir + "/level.navmesh";
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    const char* reason;
  };
  // Each reason is a fragment of the expected message, so a refusal by some other check fails the
  // case.
  const Case cases[] = {
      {"an empty tile", [](auto& t) { t.clear(); }, "too short"},
      {"a 16-byte tile", [](auto& t) { t.resize(16); }, "too short"},
      {"another tile version", [](auto& t) { patchHeader<int>(t, &dtMeshHeader::version, bump(1)); }, "version"},
      {"one polygon more", [](auto& t) { patchHeader<int>(t, &dtMeshHeader::polyCount, bump(1)); }, "disagree"},
      {"more vertices than bytes", [](auto& t) { patchHeader<int>(t, &dtMeshHeader::vertCount, bump(1000)); },
       "describes"},
      {"more detail triangles than bytes",
       [](auto& t) { patchHeader<int>(t, &dtMeshHeader::detailTriCount, bump(7)); }, "describes"},
      {"a negative link count", [](auto& t) { patchHeader<int>(t, &dtMeshHeader::maxLinkCount, bump(-100000)); },
       "out of range"},
      {"a tile with trailing bytes", [](auto& t) { t.resize(t.size() + 64); }, "describes"},
      {"a polygon naming a missing vertex",
       [](auto& t) {
         // Overwrites the first vertex index of the first polygon with 65520, far beyond the
         // vertices of this small level.
         const size_t at = polysOffset(t) + offsetof(dtPoly, verts);
         const uint16_t v = 0xfff0;
         std::memcpy(t.data() + at, &v, 2);
       },
       "missing vertex"},
      {"a polygon naming a missing neighbour",
       [](auto& t) {
         const size_t at = polysOffset(t) + offsetof(dtPoly, neis);
         // Detour stores a neighbour as its index plus one, with the top bit marking a link to
         // another tile. 0x7ff0 leaves that bit clear, so it reads as polygon 32751 of this tile.
         const uint16_t n = 0x7ff0;
         std::memcpy(t.data() + at, &n, 2);
       },
       "missing neighbour"},
      {"a polygon whose detail has no triangles (found by fuzzing: Detour's nearest point read null)",
       [](auto& t) { t[detailOffset(t) + offsetof(dtPolyDetail, triCount)] = 0; }, "no triangles"},
      {"a polygon whose detail has no outline edge (found by fuzzing too)",
       [](auto& t) {
         dtMeshHeader h;
         std::memcpy(&h, t.data(), sizeof h);
         dtPolyDetail d;
         std::memcpy(&d, t.data() + detailOffset(t), sizeof d);
         const size_t tris = detailOffset(t) + ((sizeof(dtPolyDetail) * size_t(h.detailMeshCount) + 3) & ~size_t(3)) +
                             ((sizeof(float) * 3 * size_t(h.detailVertCount) + 3) & ~size_t(3));
         // A detail triangle is 4 bytes: three vertex indices, then its edge flags. Only the flags
         // are cleared, for every triangle of the first polygon; with triBase 0 and triCount 2
         // those are bytes 3 and 7.
         for (size_t k = 0; k < d.triCount; ++k) t[tris + (d.triBase + k) * 4 + 3] = 0;
       },
       "no outline edge"},
      {"bounds that are not finite",
       [](auto& t) {
         const float inf = std::numeric_limits<float>::infinity();
         std::memcpy(t.data() + offsetof(dtMeshHeader, bmax), &inf, 4);
       },
       "finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the old file, loadOrBake has to write a good one, so no case builds on the one
    // before.
    std::filesystem::remove(path);
    ASSERT_TRUE(NavMesh::loadOrBake(path, g, {}));
    rewriteTile(path, c.change);
    std::string error;
    EXPECT_EQ(NavMesh::load(path, hash, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;

    // Capturing starts after the first bake, so the message looked for below can only come from
    // the fallback.
    LogCapture log;
    bool baked = false;
    auto mesh = NavMesh::loadOrBake(path, g, {}, &baked);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(baked);
    EXPECT_TRUE(log.containsSubstring("baking anew"));
    // A full route round the wall shows that the replacement mesh is usable, not merely present.
    EXPECT_EQ(mesh->findPath({0, 0, -5}, {0, 0, 5}).status, NavPath::Status::Complete);
    EXPECT_TRUE(NavMesh::load(path, hash)) << "the rebake replaced the file";
  }
}

TEST_F(NavTest, TileDataFromOutsideIsCheckedToo) {
  auto good = NavMesh::bake(nav().collectGeometry(), {});
  ASSERT_TRUE(good);
  std::vector<uint8_t> data = good->data();
  std::string error;
  EXPECT_TRUE(NavMesh::fromData(data, &error)) << error;
  // The header still gives the old counts, so a tile 4 bytes short no longer matches the length
  // they add up to.
  data.resize(data.size() - 4);
  EXPECT_EQ(NavMesh::fromData(data, &error), nullptr);
  EXPECT_NE(error.find("describes"), std::string::npos) << error;
  EXPECT_EQ(NavMesh::fromData({}, &error), nullptr);
}

TEST_F(NavTest, BakeRefusesGeometryOutsideTheWorldOrTooWideToGrid) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Vec3 from, to;
    const char* reason;
  };
  const Case cases[] = {
      {"a ground a million kilometres wide", {-1e9f, -1, -1e9f}, {1e9f, 0, 1e9f}, "outside the world"},
      {"an infinite wall", {0, 0, 0}, {1, inf, 1}, "outside the world"},
      {"a not-a-number corner", {0, 0, 0}, {std::nanf(""), 1, 1}, "outside the world"},
      {"a plot within the world but kilometres wide", {-5000, -1, -5000}, {5000, 0, 5000}, "too wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavGeometry g;
    // The corners become a centre and a size: the 10 km plot has centre (0, -0.5, 0) and size
    // (10000, 1, 10000).
    g.addBox(Mat4::identity(), (c.from + c.to) * 0.5f, c.to - c.from);
    // Infinite or not-a-number corners do not survive the centre and size arithmetic as given, so
    // the bad corner is written straight into one of the vertices.
    if (!std::isfinite(c.to.y) || std::isnan(c.to.x)) g.vertices[7] = c.to;
    std::string error;
    EXPECT_EQ(NavMesh::bake(g, {}, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  NavMeshSettings s;
  // A not-a-number compares false with everything, so a plain check for a size that is too small
  // would let it pass. The geometry is the good level, leaving the setting as the only cause.
  s.cellSize = std::nanf("");
  std::string error;
  EXPECT_EQ(NavMesh::bake(nav().collectGeometry(), s, &error), nullptr);
  EXPECT_NE(error.find("cell size"), std::string::npos) << error;
}

}  // namespace
