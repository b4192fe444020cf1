#pragma once
// The few reaches into parts of the game that this build may not have (the sword, the flying
// objects, the weapon-throwing hazard, and for the level kit the objective pop-up, the test HUD and
// the fruit game): found by their registered type name
// and driven through their methods and fields by name. Each helper says so on the log when the
// component or its field is missing, and does nothing else.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace interaction {

// Every component whose registered type is `typeName`, in the scene's stable order.
std::vector<eng::Component*> componentsNamed(eng::World& w, std::string_view typeName);
// Calls `method` (with `arg`) on the first component of `typeName`; false when there is none.
bool callFirst(eng::World& w, std::string_view typeName, std::string_view method, const eng::Value& arg = {});
// Writes a bool field by name; false when the component has no such bool field.
bool setBoolField(eng::Component& c, std::string_view field, bool value);
// Points an object or component reference field at `target`; false when it does not fit.
bool setRefField(eng::Component& c, std::string_view field, eng::Object* target);
// Whether a list-of-strings field holds `item`.
bool listHas(const eng::Component& c, std::string_view field, std::string_view item);

}  // namespace interaction
