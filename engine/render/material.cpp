/*
 * Looks up a material's named floats by linear search, and shared materials through a process-wide
 * map. The library and its users hold the same shared_ptr, so an edit through one is seen by the
 * others.
 */
#include "engine/render/material.h"

namespace eng {

float Material::getFloat(std::string_view property, float fallback) const {
  for (const auto& f : floats)
    if (f.name == property) return f.value;
  return fallback;
}

void Material::setFloat(std::string_view property, float value) {
  for (auto& f : floats) {
    if (f.name == property) {
      f.value = value;
      return;
    }
  }
  floats.push_back({std::string(property), value});
}

bool Material::hasFloat(std::string_view property) const {
  for (const auto& f : floats)
    if (f.name == property) return true;
  return false;
}

MaterialLibrary& MaterialLibrary::instance() {
  static MaterialLibrary lib;
  return lib;
}

// Creates the material on a miss, where find returns null and leaves the map alone.
std::shared_ptr<Material> MaterialLibrary::get(const std::string& name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  auto m = std::make_shared<Material>();
  m->name = name;
  materials_[name] = m;
  return m;
}

std::shared_ptr<Material> MaterialLibrary::find(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::add(Material m) {
  auto p = std::make_shared<Material>(std::move(m));
  // Replaces the map entry, not the material in it: holders of the earlier pointer keep the
  // earlier material.
  materials_[p->name] = p;
  return p;
}

}  // namespace eng
