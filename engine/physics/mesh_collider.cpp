/*
 * Holds triangles, given directly or fetched by name, and builds a Bullet mesh shape from them.
 * Fetching is lazy: the getters, signature() and makeShape() first call resolveMesh(), which asks
 * the one shared source when the name has changed, so the source must be set before the first of
 * these calls. The triangle data is replaced as a whole and not edited in place, which lets copies
 * of a collider share it.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

GLOOM_COMPONENT(MeshCollider, Collider);

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) { t.field("mesh", &MeshCollider::mesh); }

struct MeshCollider::Data {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

namespace {
MeshCollider::MeshSource& source() {
  static MeshCollider::MeshSource s;
  return s;
}

// The triangle arrays must outlive the shape that points into them, so the shape owns them.
struct MeshArrays {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
  MeshArrays(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, Vec3 scale)
      : vertices(v.size() * 3), indices(idx.begin(), idx.end()) {
    // The scale is baked into this private copy of the vertices, so a different scale needs a
    // newly built shape.
    for (size_t i = 0; i < v.size(); ++i) {
      vertices[i * 3 + 0] = v[i].x * scale.x;
      vertices[i * 3 + 1] = v[i].y * scale.y;
      vertices[i * 3 + 2] = v[i].z * scale.z;
    }
    btIndexedMesh m;
    m.m_numTriangles = static_cast<int>(indices.size() / 3);
    m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    m.m_triangleIndexStride = 3 * sizeof(int);
    m.m_numVertices = static_cast<int>(v.size());
    m.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    m.m_vertexStride = 3 * sizeof(btScalar);
    m.m_indexType = PHY_INTEGER;
    m.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(m, PHY_INTEGER);
  }
};

// The order of the bases matters: MeshArrays is built first, so the arrays are filled when Bullet
// builds its tree from them, and destroyed last.
struct OwnedMeshShape : private MeshArrays, public btBvhTriangleMeshShape {
  OwnedMeshShape(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, Vec3 scale)
      : MeshArrays(v, idx, scale), btBvhTriangleMeshShape(&array, true, true) {}
};
}  // namespace

MeshCollider::MeshCollider(const MeshCollider& o) = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::setMeshSource(MeshSource s) { source() = std::move(s); }

bool MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  std::string where = attached() ? " on \"" + gameObject().name() + "\"" : std::string();
  if (indices.size() % 3 != 0) {
    log::error("MeshCollider" + where + ": " + std::to_string(indices.size()) +
               " indices is not a whole number of triangles");
    return false;
  }
  // All indices are checked before anything is stored, so a failure leaves the old triangles in
  // place. With 4 vertices the highest valid index is 3.
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      log::error("MeshCollider" + where + ": index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                 " but there are only " + std::to_string(vertices.size()) + " vertices");
      return false;
    }
  }
  auto d = std::make_shared<Data>();
  d->vertices = std::move(vertices);
  d->indices = std::move(indices);
  data_ = std::move(d);
  // Marks the current name as already resolved, so resolveMesh() does not replace these triangles
  // until the name changes.
  resolved_ = mesh;
  ++revision_;
  return true;
}

void MeshCollider::resolveMesh() const {
  if (mesh.empty() || resolved_ == mesh) return;
  // Recorded before the lookup, so an unknown name is logged once and not on every call; the
  // previous triangles stay in use.
  resolved_ = mesh;
  auto d = std::make_shared<Data>();
  if (!source() || !source()(mesh, d->vertices, d->indices)) {
    log::error("MeshCollider" + (attached() ? " on \"" + gameObject().name() + "\"" : std::string()) +
               ": no mesh named \"" + mesh + "\"");
    return;
  }
  data_ = std::move(d);
}

const std::vector<Vec3>& MeshCollider::vertices() const {
  static const std::vector<Vec3> none;
  resolveMesh();
  return data_ ? data_->vertices : none;
}
const std::vector<uint32_t>& MeshCollider::indices() const {
  static const std::vector<uint32_t> none;
  resolveMesh();
  return data_ ? data_->indices : none;
}

Collider::Signature MeshCollider::signature() const {
  resolveMesh();
  // A load by name shows as a new data address, and setTriangles() also raises the revision. The
  // address is cut into 20-bit pieces because a float holds every whole number exactly only up to
  // 2^24.
  auto id = reinterpret_cast<uintptr_t>(data_.get());
  return {static_cast<float>(revision_), static_cast<float>(id & 0xFFFFF), static_cast<float>((id >> 20) & 0xFFFFF),
          static_cast<float>((id >> 40) & 0xFFFFF), 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
  resolveMesh();
  // Without triangles there is nothing to build a tree from; the empty shape collides with
  // nothing.
  if (!data_ || data_->indices.empty()) return std::make_unique<btEmptyShape>();
  return std::make_unique<OwnedMeshShape>(data_->vertices, data_->indices, scale);
}

}  // namespace eng
