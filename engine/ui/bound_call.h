#pragma once
// A call bound in scene data: a method, by name, on an object (and optionally a component type of
// it), with an optional argument written as text. Buttons keep a list of them beside their run-time
// listeners.
//
//   "clickCalls": [ {"target": "Canvas/Hud", "component": "HudController", "method": "Pause"},
//                     {"target": "Canvas/Hud", "method": "ShowPage", "argument": "2"} ]
//
// With no component, every component of the target that has the method is called. The argument is
// converted to what the method takes (engine/core/arguments.h: int, float, bool, or the text itself).
// Problems are errors on the log naming the target, the method and what was wrong.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

struct BoundCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::string argument;

  static void reflect(StructBuilder<BoundCall>& s) {
    s.field("target", &BoundCall::target)
        .field("component", &BoundCall::component)
        .field("method", &BoundCall::method)
        .field("argument", &BoundCall::argument);
  }

  // Makes the call; false (and an error on the log) when it could not be made. `context` names the
  // caller in messages ("Button \"Pause\"").
  bool invoke(const std::string& context) const;
};

}  // namespace eng
