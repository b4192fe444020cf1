#pragma once
// Triangle meshes the renderers draw: the primitive shapes every scene can use without assets, and
// meshes imported from files, kept in a process-wide library by name.
//
// Primitive sizes: box, sphere, capsule and cylinder fit a unit cube around the origin (capsule and
// cylinder are 2 units tall along Y, 1 wide), the plane is 10 x 10 on the XZ plane facing +Y, the quad
// is 1 x 1 on the XY plane facing -Z (towards a camera that looks along +Z).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace eng {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  // The axis-aligned box around this box after a transform.
  Bounds transformed(const Mat4& m) const;
};

struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles; normals point outwards (drawn without culling)
  Bounds bounds;
  // Bumped whenever the geometry changes, so a GPU copy knows to refresh itself.
  uint32_t version = 1;
  void recomputeBounds();
};

enum class PrimitiveShape { None, Box, Plane, Quad, Sphere, Capsule, Cylinder };

// The shared mesh of a primitive shape (built once); null for None.
const Mesh* primitiveMesh(PrimitiveShape shape);
// Builds a fresh copy (for tests and for meshes that are edited afterwards).
Mesh buildPrimitive(PrimitiveShape shape, int segments = 24);

// Meshes by name: primitives under "Box", "Plane", ..., imported meshes under the name they were
// added with.
class MeshLibrary {
 public:
  static MeshLibrary& instance();
  const Mesh* find(std::string_view name) const;
  const Mesh* add(std::string name, Mesh mesh);
  // Loads every mesh of a glTF file (.gltf or .glb) and adds it as "<name>" (the first mesh) and
  // "<name>/<mesh name>". Returns an empty string on success, otherwise what went wrong.
  std::string loadGltf(const std::string& path, const std::string& name);

 private:
  std::vector<std::pair<std::string, std::unique_ptr<Mesh>>> meshes_;
};

}  // namespace eng

GLOOM_ENUM(eng::PrimitiveShape, "None", "Box", "Plane", "Quad", "Sphere", "Capsule", "Cylinder");
