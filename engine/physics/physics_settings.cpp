/*
 * Keeps 32 layer names and, for each layer, a 32-bit row of the layers it collides with. Masks and
 * the name-based matrix setter resolve names through one linear search. Matrix changes raise a
 * version counter, which PhysicsSystem compares when it syncs, rebuilding its colliders so that
 * pairs are filtered anew. Setters log out-of-range numbers; getters quietly answer with an empty
 * name, false or 0.
 */
#include "engine/physics/physics_settings.h"

#include "engine/core/log.h"
#if GLOOM_PHYSICS_PROJECT
#include "engine/data/project_settings.h"
#endif

namespace eng {

PhysicsSettings& PhysicsSettings::instance() {
  // The lambda runs once, so project data is in place before any caller gets the reference.
  // applyProject must not call instance() itself, as that would re-enter this initialisation.
  static PhysicsSettings& s = [] () -> PhysicsSettings& {
    static PhysicsSettings settings;
#if GLOOM_PHYSICS_PROJECT
    settings.applyProject(projectSettings());
#endif
    return settings;
  }();
  return s;
}

#if GLOOM_PHYSICS_PROJECT
void PhysicsSettings::applyProject(const ProjectSettings& project) {
  for (int i = 0; i < kLayerCount; ++i) {
    // Written directly, without setLayerName's check for duplicate names.
    names_[i] = project.layerName(i);
    matrix_[i] = project.collisionMask(i);
  }
  ++version_;
}
#else
void PhysicsSettings::applyProject(const ProjectSettings&) {
  log::error("physics layers: this build has no project settings to read");
}
#endif

void PhysicsSettings::reset() {
  for (auto& n : names_) n.clear();
  names_[0] = "Default";
  matrix_.fill(kAllLayers);
  gravity = {0, -9.81f, 0};
  ++version_;
}

bool PhysicsSettings::setLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    log::error("physics layers: layer number " + std::to_string(layer) + " for \"" + name +
               "\" is outside 0..31");
    return false;
  }
  if (!name.empty()) {
    int other = layerOf(name);
    // Giving a layer the name it already has is allowed.
    if (other >= 0 && other != layer) {
      log::error("physics layers: the name \"" + name + "\" is already layer " + std::to_string(other) +
                 ", cannot give it to layer " + std::to_string(layer));
      return false;
    }
  }
  names_[layer] = std::move(name);
  return true;
}

const std::string& PhysicsSettings::layerName(int layer) const {
  static const std::string none;
  return (layer >= 0 && layer < kLayerCount) ? names_[layer] : none;
}

int PhysicsSettings::layerOf(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty query would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

LayerMask PhysicsSettings::mask(std::initializer_list<std::string_view> names) const {
  LayerMask m = 0;
  for (std::string_view n : names) {
    int l = layerOf(n);
    if (l < 0) {
      log::error("physics layers: no layer is named \"" + std::string(n) + "\"");
      continue;
    }
    m |= 1u << l;
  }
  return m;
}

LayerMask PhysicsSettings::mask(const std::vector<std::string>& names) const {
  LayerMask m = 0;
  for (const std::string& n : names) m |= mask({std::string_view(n)});
  return m;
}

LayerMask PhysicsSettings::defaultRayMask() const {
  LayerMask m = kAllLayers;
  // With "IgnoreRaycast" on layer 2, bit 2 is cleared and the result is 0xFFFFFFFB.
  for (std::string_view n : {kIgnoreRaycastLayer, kIgnoreRaycastLayerShort}) {
    int ignored = layerOf(n);
    if (ignored >= 0) m &= ~(1u << ignored);
  }
  return m;
}

void PhysicsSettings::setCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log::error("physics layers: collision matrix entry (" + std::to_string(a) + ", " + std::to_string(b) +
               ") is outside 0..31");
    return;
  }
  // Both rows change together because collides(a, b) reads only row a. Parting 2 and 5 from a full
  // matrix leaves row 2 at 0xFFFFFFDF and row 5 at 0xFFFFFFFB.
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  ++version_;
}

bool PhysicsSettings::setCollision(std::string_view a, std::string_view b, bool collide) {
  int la = layerOf(a), lb = layerOf(b);
  if (la < 0 || lb < 0) {
    log::error("physics layers: collision matrix names an unknown layer \"" + std::string(la < 0 ? a : b) + "\"");
    return false;
  }
  setCollision(la, lb, collide);
  return true;
}

bool PhysicsSettings::collides(int a, int b) const {
  // Checked first, since shifting a 32-bit mask by 32 or more, or by a negative count, is
  // undefined.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (matrix_[a] >> b) & 1u;
}

LayerMask PhysicsSettings::collisionMask(int layer) const {
  return (layer >= 0 && layer < kLayerCount) ? matrix_[layer] : 0;
}

}  // namespace eng
