#pragma once
// Global state that scripts may read and write by name ("Constant.CurrLevel"): the game's static
// fields, registered beside the class that owns them with
//
//   GLOOM_STATIC(Constant, CurrLevel);
//
// A static is described with the same value types as a component's fields (reflect.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"

namespace eng {

struct StaticField {
  std::string name;  // "Class.field"
  const TypeDesc* type = nullptr;
  void* address = nullptr;
};

class StaticFields {
 public:
  static StaticFields& instance();
  void add(std::string name, const TypeDesc* type, void* address);
  const StaticField* find(std::string_view name) const;
  const std::vector<StaticField>& all() const { return fields_; }

 private:
  std::vector<StaticField> fields_;
};

template <class T>
bool registerStatic(const char* name, T* address) {
  StaticFields::instance().add(name, typeDescOf<T>(), address);
  return true;
}

}  // namespace eng

// Write it at namespace scope in the class's source file.
#define GLOOM_STATIC(Class, field)                                   \
  static const bool GLOOM_CONCAT(gloomStatic_, __LINE__) [[maybe_unused]] = \
      ::eng::registerStatic(#Class "." #field, &Class::field)
