// glTF models, text (.gltf) or binary (.glb, picked by its magic), read through tinygltf into the
// game's meshes.
#include <cstring>
#include <string>

#include "engine/render/mesh.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
  const std::string path = fuzz::scratch(data, size, binary ? ".glb" : ".gltf");
  eng::MeshLibrary::instance().loadGltf(path, "fuzz");
  return 0;
}
