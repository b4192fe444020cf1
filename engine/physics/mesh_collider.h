#pragma once
// A static triangle mesh (level geometry). The triangles come from setTriangles(), or from the mesh
// source by `mesh` name (the render or data module registers the source). A triangle mesh is never
// simulated as a moving body; it has no inside, so rays starting "in" it still hit its faces.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  std::string mesh;

  static void reflect(TypeBuilder<MeshCollider>& t);

  MeshCollider() = default;
  MeshCollider(const MeshCollider& o);  // copies share the triangles
  ~MeshCollider() override;

  // Triangles in the object's local frame; indices are three per triangle. A bad index is an error
  // on the log and the mesh is left as it was (returns false).
  bool setTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vec3>& vertices() const;
  const std::vector<uint32_t>& indices() const;

  // Fills triangles for a mesh name; returns false if the name is unknown.
  using MeshSource = std::function<bool(const std::string& name, std::vector<Vec3>& vertices,
                                        std::vector<uint32_t>& indices)>;
  static void setMeshSource(MeshSource source);

  Signature signature() const override;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool localContains(Vec3, Vec3) const override { return false; }

 private:
  void resolveMesh() const;
  struct Data;
  mutable std::shared_ptr<Data> data_;  // triangles are shared by copies
  mutable std::string resolved_;
  uint32_t revision_ = 0;
};

}  // namespace eng
