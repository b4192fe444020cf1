#include "engine/core/statics.h"

namespace eng {

StaticFields& StaticFields::instance() {
  static StaticFields s;
  return s;
}

void StaticFields::add(std::string name, const TypeDesc* type, void* address) {
  // Scripts name a static by its bare class name, as they name component types.
  auto dot = name.find('.');
  auto colon = name.rfind("::", dot);
  if (colon != std::string::npos && dot != std::string::npos && colon < dot) name = name.substr(colon + 2);
  for (auto& f : fields_)
    if (f.name == name) {
      f.type = type;
      f.address = address;
      return;
    }
  fields_.push_back({std::move(name), type, address});
}

const StaticField* StaticFields::find(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace eng
