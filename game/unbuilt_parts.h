#pragma once
// The calls the game makes into components whose types are not built yet. Each is named here once,
// by registered type and method name, and made through the helpers below, which skip it quietly
// while no such component exists. Nothing else in the game calls a component by name except what
// scene data binds.
//
// When one of these types lands (registers itself), the test beside this table fails: the entry
// then leaves the table and its call sites become ordinary typed calls. To reach a part that is not
// built yet, add an entry to kAll and call it through callFirst / callEach / callOn.

#include <span>
#include <string_view>

#include "engine/core/reflect.h"

namespace eng {
class Component;
class GameObject;
class World;
}  // namespace eng

namespace unbuilt {

struct Call {
  std::string_view type;    // the registered type name
  std::string_view method;  // a method it will register
};

// The see-and-distract volume round the player.
inline constexpr Call kStopDistract{"SeeAndDistractEnemy", "StopDistractCode"};
inline constexpr Call kResetDistract{"SeeAndDistractEnemy", "ResetValues"};
// The guidance indicator, told which chaser to follow.
inline constexpr Call kIndicatorSetEnemy{"WitchIndicatorManager", "SetEnemy"};
// Level 3's tutorials, refreshed after an extra life.
inline constexpr Call kManageLevel3Tutorials{"ManageLevel3Tutorials", "Manage"};
// The indoor and outdoor ambience (track 0 inside, 1 outside) and the outdoor effects.
inline constexpr Call kAmbiencePlay{"SOUNDSMANAGERNEW", "PlaySound"};
inline constexpr Call kAmbienceStop{"SOUNDSMANAGERNEW", "StopSound"};
inline constexpr Call kEffectsInHouse{"EffectsManager", "SetInHouse"};
// What the interaction button does to the object the player points at.
inline constexpr Call kDoOperation{"H_DoOperation", "DoOperation"};
inline constexpr Call kDoShock{"APPLYSHOCK", "DoShock"};

inline constexpr Call kAll[] = {kStopDistract,          kResetDistract, kIndicatorSetEnemy,
                                kManageLevel3Tutorials, kAmbiencePlay,  kAmbienceStop,
                                kEffectsInHouse,        kDoOperation,   kDoShock};

// Calls the method on the first active component of the type in the world. False when there is none
// (or the call was refused, which is logged).
bool callFirst(eng::World& w, const Call& c, const eng::Value& arg = {});
// Calls it on every active component of the type; returns how many took the call.
int callEach(eng::World& w, const Call& c, const eng::Value& arg = {});
// Calls it on the first component of that type on one object.
bool callOn(eng::GameObject& o, const Call& c, const eng::Value& arg = {});

}  // namespace unbuilt
