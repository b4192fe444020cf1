#pragma once
// The reaches the game makes into components whose types are not built yet. Each is named here once,
// by registered type and method (or field) name, and made through the helpers below, which skip it
// quietly while no such component exists. Nothing else in the game reaches a component by name
// except what scene data binds.
//
// When one of these types lands (registers itself), the test beside this table fails: the entry
// then leaves the table and its uses become ordinary typed code. To reach a part that is not built
// yet, add an entry to kAll (or kAllFields) and go through callFirst / callEach / callOn, or the
// field helpers.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"

namespace eng {
class Component;
class GameObject;
class Object;
class World;
}  // namespace eng

namespace unbuilt {

struct Call {
  std::string_view type;    // the registered type name
  std::string_view method;  // a method it will register
};
struct Field {
  std::string_view type;   // the registered type name
  std::string_view field;  // a field it will register
};

// The cross-promotion manager's splash.
inline constexpr Call kShowPromotionSplash{"CP_AdsManager", "ShowSplash"};

inline constexpr Call kAll[] = {kShowPromotionSplash};
// No field of a part still to be built is reached today.
inline constexpr std::array<Field, 0> kAllFields{};

// Calls the method on the first active component of the type in the world. False when there is none
// (or the call was refused, which is logged).
bool callFirst(eng::World& w, const Call& c, const eng::Value& arg = {});
// Calls it on every active component of the type; returns how many took the call.
int callEach(eng::World& w, const Call& c, const eng::Value& arg = {});
// Calls it on the first component of that type on one object.
bool callOn(eng::GameObject& o, const Call& c, const eng::Value& arg = {});
// Calls it on one component (found through componentsOf).
bool callOn(eng::Component& target, const Call& c, const eng::Value& arg = {});

// The active components of a type, in the scene's stable order.
std::vector<eng::Component*> componentsOf(eng::World& w, std::string_view type);
// The first component of a type on one object, or null.
eng::Component* componentOn(eng::GameObject& o, std::string_view type);
// Field access by name; each is false (and logged) when the component has no such field of that kind.
bool setBool(eng::Component& c, const Field& f, bool value);
// The same on the first active component of the field's type; false when there is none.
bool setBoolOnFirst(eng::World& w, const Field& f, bool value);
bool setRef(eng::Component& c, const Field& f, eng::Object* target);
// Whether a list-of-texts field holds `item` (false when there is no such field).
bool listHas(const eng::Component& c, const Field& f, std::string_view item);

}  // namespace unbuilt
