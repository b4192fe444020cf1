#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace eng {

GLOOM_COMPONENT(MeshRenderer, Component);

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("shape", &MeshRenderer::shape)
      .field("mesh", &MeshRenderer::meshName)
      .field("libraryMaterial", &MeshRenderer::libraryMaterialName)
      .field("material", &MeshRenderer::materialData)
      .field("castShadows", &MeshRenderer::castShadows);
}

const Mesh* MeshRenderer::mesh() const {
  if (!meshName.empty()) return MeshLibrary::instance().find(meshName);
  return primitiveMesh(shape);
}

void MeshRenderer::ensureMaterial() {
  if (mat_) return;
  if (!libraryMaterialName.empty()) {
    mat_ = MaterialLibrary::instance().get(libraryMaterialName);
    owned_ = false;
  } else {
    mat_ = std::make_shared<Material>(materialData);
    owned_ = true;
  }
}

Material& MeshRenderer::materialInUse() {
  ensureMaterial();
  return *mat_;
}

std::shared_ptr<Material> MeshRenderer::materialInUsePtr() {
  ensureMaterial();
  return mat_;
}

void MeshRenderer::shareMaterial(std::shared_ptr<Material> m) {
  if (!m) m = std::make_shared<Material>();
  mat_ = std::move(m);
  owned_ = false;
}

void MeshRenderer::shareMaterial(const std::string& libraryName) {
  libraryMaterialName = libraryName;
  shareMaterial(MaterialLibrary::instance().get(libraryName));
}

Material& MeshRenderer::ownMaterial() {
  ensureMaterial();
  if (!owned_) {
    mat_ = std::make_shared<Material>(*mat_);
    owned_ = true;
  }
  return *mat_;
}

void MeshRenderer::swapMaterial(const Material& m) {
  mat_ = std::make_shared<Material>(m);
  owned_ = true;
}

Bounds MeshRenderer::worldBounds() const {
  const Mesh* m = mesh();
  if (!m) {
    Vec3 p = transform().position();
    return {p, p};
  }
  uint64_t v = transform().worldVersion();
  if (v != boundsVersion_ || m != boundsMesh_ || m->version != boundsMeshVersion_) {
    boundsCache_ = m->bounds.transformed(transform().localToWorld());
    boundsVersion_ = v;
    boundsMesh_ = m;
    boundsMeshVersion_ = m->version;
  }
  return boundsCache_;
}

void MeshRenderer::onCreate() {
  ensureMaterial();
  RenderSystem::of(world());
}

void MeshRenderer::onDeactivate() {
  // Disabling the renderer on a live object hides it from view, which its object hears about; an
  // object going inactive hears nothing, and is seen afresh when it comes back.
  setVisible(false, gameObject().activeInHierarchy());
}

void MeshRenderer::setVisible(bool v, bool notify) {
  if (visible_ == v) return;
  visible_ = v;
  if (!notify) return;
  // Over a snapshot: a handler may add or remove components. A handler that flips the state again
  // (hiding the renderer as it is seen) has already told everyone the newer state, so stop here
  // rather than deliver the older one after it.
  std::vector<Component*> comps;
  comps.reserve(gameObject().components().size());
  for (const auto& c : gameObject().components()) comps.push_back(c.get());
  for (Component* c : comps) {
    if (visible_ != v) break;
    if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (v) c->onBecameVisible();
    else c->onBecameInvisible();
  }
}

}  // namespace eng
