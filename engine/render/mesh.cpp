/*
 * Builds the primitive shapes, imports glTF files and keeps the resulting meshes by name. Shape
 * builders append vertices and triangle indices to a Mesh, and buildPrimitive then names it and
 * computes its bounds. primitiveMesh caches one of each shape, and the library falls back on that
 * cache when no added mesh has the name asked for. An import goes through checked accessor reads
 * into one Mesh per glTF mesh, then through add, which recomputes bounds and keeps the address and
 * version of a replaced mesh meaningful to those who hold it.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"

#if GLOOM_HAVE_TINYGLTF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop
#endif

namespace eng {

Bounds Bounds::transformed(const Mat4& m) const {
  // The new half-extents are the absolute matrix applied to the old ones (Arvo's method).
  Vec3 c = m.transformPoint(center());
  Vec3 e = extents();
  Vec3 ne;
  for (int r = 0; r < 3; ++r) {
    // Absolute values let the old axes add up at their worst. Extents of 1, 1, 1 turned 45 degrees
    // about Y give x = 0.707 + 0 + 0.707 = 1.414.
    ne[r] = std::fabs(m.at(r, 0)) * e.x + std::fabs(m.at(r, 1)) * e.y + std::fabs(m.at(r, 2)) * e.z;
  }
  return {c - ne, c + ne};
}

void Mesh::recomputeBounds() {
  // Without this return an empty mesh would keep the infinite starting values below as its bounds.
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Starting inside out makes the first vertex set both ends on each axis.
  Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
  for (const Vertex& v : vertices) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], v.position[i]);
      hi[i] = std::max(hi[i], v.position[i]);
    }
  }
  bounds = {lo, hi};
}

namespace {

// Appends one flat rectangle with four vertices of its own, so faces that meet at an edge can keep
// different normals. du and dv are whole edges, not half ones, and the texture runs from 0 to 1
// along each.
void addQuad(Mesh& m, Vec3 origin, Vec3 du, Vec3 dv, Vec3 normal) {
  // Corners origin, +du, +du+dv, +dv; wound counter-clockwise as seen from the side the normal points to.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({origin, normal, {0, 0}});
  m.vertices.push_back({origin + du, normal, {1, 0}});
  m.vertices.push_back({origin + du + dv, normal, {1, 1}});
  m.vertices.push_back({origin + dv, normal, {0, 1}});
  // Keep the winding consistent with the normal whichever way du x dv points.
  bool flip = Vec3::dot(Vec3::cross(du, dv), normal) < 0;
  if (!flip) {
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    // The +X face of the box comes this way: (0,0,1) x (0,1,0) = (-1,0,0), which points against
    // its normal (1,0,0).
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

// Six separate quads, 24 vertices and 36 indices: sharing the 8 corners would leave no room for a
// normal per face.
Mesh box() {
  Mesh m;
  const float h = 0.5f;
  addQuad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
  addQuad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
  addQuad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  addQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
  addQuad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  addQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

Mesh plane() {
  Mesh m;
  addQuad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
  return m;
}

Mesh quad() {
  Mesh m;
  addQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  return m;
}

// A sphere-like surface of revolution around Y: rings from the top pole to the bottom. The capsule
// is a sphere split at the equator with a straight middle.
Mesh revolved(int segments, float radius, float halfMiddle) {
  Mesh m;
  // Clearing the lowest bit rounds down to even: 24 segments give 12 rings, 10 give 5 and then 4,
  // and 3 give the minimum of 4.
  const int rings = std::max(4, segments / 2) & ~1;  // even, so the equator is a ring
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
    float y = std::cos(phi) * radius;
    float ringR = std::sin(phi) * radius;
    // The equator counts as upper half here; the lower half's copy of it is made below.
    float offset = (r <= rings / 2) ? halfMiddle : -halfMiddle;
    // Runs one past the last segment: the closing vertex lies where the first one does but has u =
    // 1 instead of 0, so the texture doesn't run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n{std::sin(theta) * std::sin(phi), std::cos(phi), std::cos(theta) * std::sin(phi)};
      Vec3 p{std::sin(theta) * ringR, y + offset, std::cos(theta) * ringR};
      m.vertices.push_back({p, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings}});
    }
    if (halfMiddle > 0 && r == rings / 2) {
      // Duplicate the equator for the lower half so the straight middle is a band of its own.
      for (int s = 0; s <= segments; ++s) {
        // The list grows by one each turn, so this fixed distance from the end walks along the
        // ring just written. The vertex is copied out before push_back, which may move the
        // storage.
        Vertex v = m.vertices[m.vertices.size() - static_cast<size_t>(segments + 1)];
        v.position.y -= 2 * halfMiddle;
        m.vertices.push_back(v);
      }
    }
  }
  // Counted from the vertices so that the capsule's extra row is included: with 24 segments a
  // sphere has 13 rows and a capsule 14.
  const int rows = static_cast<int>(m.vertices.size()) / (segments + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      // a lies on row r and b straight below it on the next row. At the top pole a and a + 1 share
      // a position, so the first triangle of each pair there has no area.
      uint32_t a = static_cast<uint32_t>(r * (segments + 1) + s);
      uint32_t b = a + static_cast<uint32_t>(segments + 1);
      // Seen from outside, going down the rings and round with theta is counter-clockwise.
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return m;
}

// h is half the height, so the body runs from -1 to 1. The side and the caps have separate
// vertices because their normals differ at the rim.
Mesh cylinder(int segments) {
  Mesh m;
  const float r = 0.5f, h = 1.0f;
  for (int s = 0; s <= segments; ++s) {
    float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    Vec3 n{std::sin(theta), 0, std::cos(theta)};
    float u = static_cast<float>(s) / segments;
    m.vertices.push_back({{n.x * r, h, n.z * r}, n, {u, 1}});
    m.vertices.push_back({{n.x * r, -h, n.z * r}, n, {u, 0}});
  }
  for (int s = 0; s < segments; ++s) {
    // Side vertices alternate top and bottom, so a is the top of this step, a + 1 its bottom, and
    // a + 2 and a + 3 the same for the next step.
    uint32_t a = static_cast<uint32_t>(2 * s);
    m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? h : -h;
    Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
    // Taken before the push, so it is the index of the centre vertex; the rim starts at centre +
    // 1.
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float sx = std::sin(theta), cz = std::cos(theta);
      m.vertices.push_back({{sx * r, y, cz * r}, n, {0.5f + sx * 0.5f, 0.5f + cz * 0.5f}});
    }
    for (int s = 0; s < segments; ++s) {
      uint32_t a = centre + 1 + static_cast<uint32_t>(s);
      // Both rims run the same way round, so the bottom cap swaps two corners to face down.
      if (cap == 0) m.indices.insert(m.indices.end(), {centre, a, a + 1});
      else m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
  }
  return m;
}

}  // namespace

Mesh buildPrimitive(PrimitiveShape shape, int segments) {
  // Fewer than three segments enclose no volume. Box, Plane and Quad ignore the number.
  segments = std::max(segments, 3);
  Mesh m;
  switch (shape) {
    case PrimitiveShape::None: break;
    case PrimitiveShape::Box: m = box(); break;
    case PrimitiveShape::Plane: m = plane(); break;
    case PrimitiveShape::Quad: m = quad(); break;
    case PrimitiveShape::Sphere: m = revolved(segments, 0.5f, 0.0f); break;
    case PrimitiveShape::Capsule: m = revolved(segments, 0.5f, 0.5f); break;
    case PrimitiveShape::Cylinder: m = cylinder(segments); break;
  }
  // None also gets here, and comes out as an empty mesh with zero bounds.
  m.name = enumName(shape);
  m.recomputeBounds();
  return m;
}

const Mesh* primitiveMesh(PrimitiveShape shape) {
  if (shape == PrimitiveShape::None) return nullptr;
  // The order must match the enum after None, since the value less one is the index below: Capsule
  // is 5 and sits at 4. Built on the first call for a shape other than None.
  static const Mesh meshes[] = {buildPrimitive(PrimitiveShape::Box),     buildPrimitive(PrimitiveShape::Plane),
                                buildPrimitive(PrimitiveShape::Quad),    buildPrimitive(PrimitiveShape::Sphere),
                                buildPrimitive(PrimitiveShape::Capsule), buildPrimitive(PrimitiveShape::Cylinder)};
  int i = static_cast<int>(shape) - 1;
  if (i < 0 || i >= 6) return nullptr;
  return &meshes[i];
}

MeshLibrary& MeshLibrary::instance() {
  static MeshLibrary lib;
  return lib;
}

const Mesh* MeshLibrary::find(std::string_view name) const {
  // Added meshes are searched before the primitives, so one added as "Box" hides the built-in box.
  for (const auto& [n, m] : meshes_)
    if (n == name) return m.get();
  // 1 to 6 are the shapes after None; a new shape needs this limit raised along with the table and
  // limit in primitiveMesh.
  for (int s = 1; s <= 6; ++s) {
    auto shape = static_cast<PrimitiveShape>(s);
    if (enumName(shape) == name) return primitiveMesh(shape);
  }
  return nullptr;
}

const Mesh* MeshLibrary::add(std::string name, Mesh mesh) {
  // Only fills a gap: lookups go by the key stored beside the mesh, which may differ from
  // mesh.name.
  if (mesh.name.empty()) mesh.name = name;
  mesh.recomputeBounds();
  for (auto& [n, m] : meshes_) {
    if (n == name) {
      // Replaced in place so pointers held by renderers stay valid; the version tells GPU copies.
      uint32_t v = m->version + 1;
      *m = std::move(mesh);
      // The move also overwrote the version with the incoming mesh's own, often 1. Going from 3 to
      // 4 instead lets a holder that last saw 3 notice the change.
      m->version = v;
      return m.get();
    }
  }
  // Each mesh has its own allocation, so when the vector grows only the owning pointers move and
  // addresses handed out earlier stay good.
  meshes_.emplace_back(std::move(name), std::make_unique<Mesh>(std::move(mesh)));
  return meshes_.back().second.get();
}

#if GLOOM_HAVE_TINYGLTF
namespace {

// A model file names accessors, views and buffers by index and gives offsets, strides and counts;
// none of them is trusted. Where element i of an accessor lies in its buffer, or false when it (or
// anything on the way) lies outside.
bool locate(const tinygltf::Model& model, const tinygltf::Accessor& acc, size_t i, size_t elementSize,
            const unsigned char** out) {
  if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= model.bufferViews.size()) return false;
  const auto& view = model.bufferViews[static_cast<size_t>(acc.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) return false;
  const auto& buf = model.buffers[static_cast<size_t>(view.buffer)];
  // In glTF a stride of zero means the elements are tightly packed.
  const size_t stride = view.byteStride ? view.byteStride : elementSize;
  const size_t size = buf.data.size();
  // Compares by subtraction because a sum of two huge offsets could wrap round and look small. The
  // first test keeps the subtraction from going below zero.
  if (view.byteOffset > size || acc.byteOffset > size - view.byteOffset) return false;
  const size_t start = view.byteOffset + acc.byteOffset;
  // Dividing keeps i * stride from overflowing. With 36 bytes and a stride of 12, i = 3 still
  // passes and gives off = 36; the next test then refuses it, as no bytes remain.
  if (i > (size - start) / std::max<size_t>(stride, 1)) return false;
  const size_t off = start + i * stride;
  if (elementSize > size - off) return false;
  *out = buf.data.data() + off;
  return true;
}

const tinygltf::Accessor* accessor(const tinygltf::Model& model, int index) {
  return index >= 0 && static_cast<size_t>(index) < model.accessors.size() ? &model.accessors[static_cast<size_t>(index)]
                                                                            : nullptr;
}

// Reads accessor element i as finite floats (positions, normals, texture coordinates).
bool readFloats(const tinygltf::Model& model, int accessorIndex, size_t i, int count, float* out) {
  const tinygltf::Accessor* acc = accessor(model, accessorIndex);
  if (!acc || acc->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
  const unsigned char* p = nullptr;
  if (!locate(model, *acc, i, sizeof(float) * static_cast<size_t>(count), &p)) return false;
  // Copied rather than read through a float pointer, because the offset in the file need not be
  // aligned for floats.
  std::memcpy(out, p, sizeof(float) * static_cast<size_t>(count));
  for (int k = 0; k < count; ++k)
    if (!std::isfinite(out[k])) return false;
  return true;
}

bool readIndex(const tinygltf::Model& model, const tinygltf::Accessor& acc, size_t i, uint32_t& out) {
  // Zero stands for a component type that cannot serve as an index, and is refused below.
  size_t size = acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                : acc.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                              : 0;
  if (size == 0) return false;
  const unsigned char* p = nullptr;
  if (!locate(model, acc, i, size, &p)) return false;
  // Put together byte by byte, lowest first as glTF stores them, so the host's byte order doesn't
  // matter: 0x2C, 0x01 gives 44 + 256 = 300. The top byte is widened to unsigned before its shift,
  // to keep it out of an int's sign bit.
  out = size == 1 ? p[0] : size == 2 ? static_cast<uint32_t>(p[0] | (p[1] << 8)) : static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
  return true;
}

}  // namespace
#endif

// Meshes are added as the loop finishes them, so when a later one fails, those before it are
// already in the library.
std::string MeshLibrary::loadGltf(const std::string& path, const std::string& name) {
#if GLOOM_HAVE_TINYGLTF
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string err, warn;
  // The match is case-sensitive; a path with any other ending is read as the JSON form.
  bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
  bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path) : loader.LoadASCIIFromFile(&model, &err, &warn, path);
  if (!ok) return path + ": " + (err.empty() ? "cannot be read as glTF" : err);
  if (model.meshes.empty()) return path + ": holds no meshes";
  bool first = true;
  for (const auto& gm : model.meshes) {
    Mesh mesh;
    for (const auto& prim : gm.primitives) {
      // tinygltf leaves the mode at -1 when the file names none, and glTF's default is triangles.
      // Lines, points, strips and fans are skipped.
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
      auto pos = prim.attributes.find("POSITION");
      if (pos == prim.attributes.end()) return path + ": mesh '" + gm.name + "' has a primitive without positions";
      auto nrm = prim.attributes.find("NORMAL");
      auto uv = prim.attributes.find("TEXCOORD_0");
      const tinygltf::Accessor* pa = accessor(model, pos->second);
      if (!pa) return path + ": mesh '" + gm.name + "' names a missing accessor";
      const auto& pacc = *pa;
      // Primitives are merged into one mesh, but each counts its indices from 0. If the first
      // brought 24 vertices, index 5 of the second becomes 29.
      uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
      for (size_t i = 0; i < pacc.count; ++i) {
        Vertex v;
        // A primitive without normals or texture coordinates gets a normal straight up and the
        // origin of the texture.
        float p[3] = {0, 0, 0}, n[3] = {0, 1, 0}, t[2] = {0, 0};
        if (!readFloats(model, pos->second, i, 3, p)) return path + ": mesh '" + gm.name + "' has unreadable positions";
        if (nrm != prim.attributes.end()) readFloats(model, nrm->second, i, 3, n);
        if (uv != prim.attributes.end()) readFloats(model, uv->second, i, 2, t);
        // glTF is right-handed with +Z towards the viewer; our +Z is forward, so Z flips.
        v.position = {p[0], p[1], -p[2]};
        v.normal = {n[0], n[1], -n[2]};
        // glTF counts v down from the top of the picture, while the shapes here count it up: 0.25
        // becomes 0.75.
        v.uv = {t[0], 1.0f - t[1]};
        mesh.vertices.push_back(v);
      }
      if (prim.indices >= 0) {
        const tinygltf::Accessor* ia = accessor(model, prim.indices);
        if (!ia) return path + ": mesh '" + gm.name + "' names a missing accessor";
        const auto& iacc = *ia;
        for (size_t i = 0; i < iacc.count; ++i) {
          uint32_t idx = 0;
          // Checked against this primitive's own count before base is added, so an index cannot
          // reach another primitive's vertices or run past the end.
          if (!readIndex(model, iacc, i, idx) || idx >= pacc.count) return path + ": mesh '" + gm.name + "' has bad indices";
          mesh.indices.push_back(base + idx);
        }
      } else {
        // Without indices the vertices are used in file order, three to a triangle.
        for (uint32_t i = 0; i < pacc.count; ++i) mesh.indices.push_back(base + i);
      }
    }
    // A mesh whose primitives were all skipped takes no name, so the next one can still be the
    // first.
    if (mesh.vertices.empty()) continue;
    std::string full = name + "/" + (gm.name.empty() ? std::string("mesh") : gm.name);
    // The first mesh is stored twice, as independent copies: "rock" and "rock/body" for a mesh
    // named body. The copy must come before the move below empties mesh.
    if (first) add(name, mesh);
    add(full, std::move(mesh));
    first = false;
  }
  // Still true only when no mesh was added.
  if (first) return path + ": holds no triangle meshes";
  return {};
#else
  (void)name;
  return path + ": glTF support is not built in (tinygltf missing)";
#endif
}

}  // namespace eng
