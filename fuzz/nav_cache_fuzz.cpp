// Navigation cache files. The first byte picks how the rest is used:
//   0: the bytes are a whole cache file, read as the game reads one (with its own hash expected);
//   otherwise: 32 bytes of settings then a mesh tile, wrapped in a file with a matching hash and
//   checksum, so that the fuzzer reaches the tile checks and Detour behind them.
// A mesh that is accepted is queried, so a tile that passes the checks but would mislead Detour
// shows up here.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "fuzz_support.h"

namespace {

constexpr char kMagic[8] = {'G', 'L', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;

uint64_t fnv(const uint8_t* p, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::string wrap(const uint8_t* settings, const uint8_t* tile, size_t tileSize, uint64_t hash) {
  std::string f(kMagic, sizeof kMagic);
  f.append(reinterpret_cast<const char*>(&kFormat), 4);
  f.append(reinterpret_cast<const char*>(&hash), 8);
  f.append(reinterpret_cast<const char*>(settings), 32);
  const uint32_t size = static_cast<uint32_t>(tileSize);
  f.append(reinterpret_cast<const char*>(&size), 4);
  f.append(reinterpret_cast<const char*>(tile), tileSize);
  const uint64_t sum = fnv(tile, tileSize);
  f.append(reinterpret_cast<const char*>(&sum), 8);
  return f;
}

void exercise(const eng::NavMesh& m) {
  const eng::Vec3 pts[] = {{0, 0, 0}, {5, 0, 5}, {-5, 0, -5}, {1e3f, 0, 1e3f}};
  for (const auto& a : pts)
    for (const auto& b : pts) m.findPath(a, b);
  eng::Vec3 out;
  m.samplePosition({0, 0, 0}, 50, &out);
  m.isOnMesh({1, 0, 1});
  (void)m.polygonCount();
}

// Seeds for the corpus: a small level's bake in both forms.
void writeSeeds(const std::string& dir) {
  eng::NavGeometry g;
  g.addBox(eng::Mat4::identity(), {0, -0.5f, 0}, {20, 1, 20});
  g.addBox(eng::Mat4::identity(), {-2, 1, 0}, {16, 2, 0.4f});
  auto mesh = eng::NavMesh::bake(g, {});
  if (!mesh) return;
  const std::string file = dir + "/seed-cache.navmesh";
  mesh->save(file, 42);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(dir + "/seed-file", std::ios::binary) << std::string(1, '\0') << bytes;
  std::ofstream(dir + "/seed-tile", std::ios::binary)
      << std::string(1, '\1') << bytes.substr(20, 32)
      << std::string(reinterpret_cast<const char*>(mesh->data().data()), mesh->data().size());
  std::filesystem::remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet();
  if (const char* dir = std::getenv("GLOOM_FUZZ_SEEDS")) writeSeeds(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string file;
  uint64_t hash = 42;
  if (data[0] == 0) {
    file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (file.size() >= 20) std::memcpy(&hash, file.data() + 12, 8);
  } else {
    if (size < 33) return 0;
    file = wrap(data + 1, data + 33, size - 33, hash);
  }
  const std::string path = fuzz::scratch(reinterpret_cast<const uint8_t*>(file.data()), file.size(), ".navmesh");
  std::string error;
  if (auto m = eng::NavMesh::load(path, hash, &error)) exercise(*m);
  else if (error.empty() && std::filesystem::exists(path)) __builtin_trap();  // a refusal says why
  if (data[0] != 0) {
    std::vector<uint8_t> tile(data + 33, data + size);
    if (auto m = eng::NavMesh::fromData(tile, &error)) exercise(*m);
  }
  return 0;
}
