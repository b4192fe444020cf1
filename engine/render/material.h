#pragma once
// Materials: how a mesh renderer colours its mesh. A material is a colour, an optional texture (by
// name, resolved by the renderer), an emission colour and a few named float properties.
//
// Renderers share materials: a shared material (MaterialLibrary) changed at run time changes every
// renderer that uses it, while MeshRenderer::ownMaterial() gives a renderer a copy of its own first.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace eng {

struct MaterialFloat {
  std::string name;
  float value = 0;
  static void reflect(StructBuilder<MaterialFloat>& b) { b.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value); }
};

struct Material {
  std::string name;
  Color color = Color::white();
  std::string texture;  // empty: flat colour
  Color emission = Color::black();
  Vec2 tiling{1, 1};
  std::vector<MaterialFloat> floats;

  float getFloat(std::string_view property, float fallback = 0) const;
  void setFloat(std::string_view property, float value);
  bool hasFloat(std::string_view property) const;
  bool transparent() const { return color.a < 0.999f; }

  static void reflect(StructBuilder<Material>& b) {
    b.field("name", &Material::name)
        .field("color", &Material::color)
        .field("texture", &Material::texture)
        .field("emission", &Material::emission)
        .field("tiling", &Material::tiling)
        .field("floats", &Material::floats);
  }
};

// Shared materials by name, for the whole process (scene data names them; a renderer that asks for an
// unknown name gets a new white material of that name, so a typo shows up white instead of failing).
class MaterialLibrary {
 public:
  static MaterialLibrary& instance();
  std::shared_ptr<Material> get(const std::string& name);
  std::shared_ptr<Material> find(const std::string& name) const;
  std::shared_ptr<Material> add(Material m);
  void clear() { materials_.clear(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
};

}  // namespace eng
