#pragma once
// Draws a mesh (a primitive shape or an imported mesh by name) with a material, and tells the
// components of its object when it comes into or goes out of the view of the enabled cameras.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

// The renderer's material and what the render step caches for it.
struct MeshRendererRun {
  std::shared_ptr<Material> mat_;
  bool owned_ = false;
  bool visible_ = false;
  // Cached world bounds, refreshed when the transform moves.
  mutable Bounds boundsCache_;
  mutable uint64_t boundsVersion_ = 0;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable uint32_t boundsMeshVersion_ = 0;
  // The pose and mesh it last cast a shadow with, and the frame it last moved: a caster that has
  // stood still for a while lets the shadow maps keep what they drew of it.
  uint64_t castVersion_ = ~0ull;
  const Mesh* castMesh_ = nullptr;
  uint32_t castMeshVersion_ = 0;
  uint64_t castMovedFrame_ = 0;

  MeshRendererRun() = default;
  // A copy shares what the original shared and gets its own copy of what the original owned; it has
  // not been seen by any camera yet.
  MeshRendererRun(const MeshRendererRun& o)
      : mat_(o.mat_ && o.owned_ ? std::make_shared<Material>(*o.mat_) : o.mat_), owned_(o.mat_ && o.owned_) {}
  MeshRendererRun& operator=(const MeshRendererRun&) = delete;
};

class MeshRenderer : public Component, private MeshRendererRun {
 public:
  // Scene data: a primitive shape or the name of a mesh in the MeshLibrary (the name wins when set),
  // and either the name of a shared material or a material of the renderer's own.
  PrimitiveShape shape = PrimitiveShape::Box;
  std::string meshName;
  std::string libraryMaterialName;
  Material materialData;
  bool castShadows = true;  // stands in the way of the moon and the lamps

  static void reflect(TypeBuilder<MeshRenderer>& t);

  MeshRenderer() = default;

  const Mesh* mesh() const;
  void setMesh(PrimitiveShape s) {
    shape = s;
    meshName.clear();
  }
  void setMesh(const std::string& name) { meshName = name; }

  // The material drawn. Changing the shared material changes every renderer that shares it.
  Material& materialInUse();
  const Material& materialInUse() const { return const_cast<MeshRenderer*>(this)->materialInUse(); }
  std::shared_ptr<Material> materialInUsePtr();
  void shareMaterial(std::shared_ptr<Material> m);
  void shareMaterial(const std::string& libraryName);
  // This renderer's own material: on first use a copy of the shared one, which it then stops sharing.
  Material& ownMaterial();
  // Swaps in a material by value (the renderer then owns it).
  void swapMaterial(const Material& m);
  bool ownsMaterial() const { return owned_; }

  // World-space bounding box of the mesh.
  Bounds worldBounds() const;
  // Seen by at least one enabled camera at the last render. Changes are told to the active, enabled
  // components of the object through onBecameVisible / onBecameInvisible.
  bool seenByACamera() const { return visible_; }

  void onCreate() override;
  void onDeactivate() override;

 private:
  friend class RenderSystem;
  void ensureMaterial();
  void setVisible(bool v, bool notify);
};

}  // namespace eng
