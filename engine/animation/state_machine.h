#pragma once
// Animation state machines as data, and their loader.
//
// A controller file (content/animation/<name>.json) holds:
//
//   {
//     "parameters": [ {"name": "State",  "type": "int",     "default": 0},
//                     {"name": "Sprint", "type": "bool"},
//                     {"name": "Speed",  "type": "float",   "default": 1.0},
//                     {"name": "Hit",    "type": "trigger"} ],
//     "defaultState": "Idle",                    // optional: the first state otherwise
//     "states": [ {"name": "Idle", "length": 2.0, "loop": true, "speed": 1.0,
//                  "events": [ {"time": 0.5, "method": "Footstep"},
//                              {"time": 1.2, "method": "PlaySound", "arg": "step"},
//                              {"time": 1.9, "set": "Door.isOpen", "value": true} ]} ],
//     "transitions": [
//       {"from": "Idle", "to": "Walk", "conditions": [ {"param": "State", "op": "==", "value": 1} ]},
//       {"from": "*",    "to": "Hurt", "conditions": [ {"param": "Hit"} ]},
//       {"from": "Hurt", "to": "Idle", "exitTime": 1.0} ]
//   }
//
//  - "length" is the clip's length in seconds (> 0); "loop" (default false) and "speed" (default 1,
//    >= 0) are optional. An event's "time" is seconds into the clip, 0..length; its optional "arg"
//    is an int, float, bool or string passed to the method. Instead of a method an event may write
//    a field: "set" names "Component.field" (a bool, int, float or string field of the first such
//    component of the object) and "value" the value.
//  - "from": "*" is any state. Conditions: "op" is one of "==" (default), "!=", ">", "<"; a bool
//    parameter compares with true/false, a trigger takes no op and no value (it is set) and is
//    consumed when its transition is taken. "exitTime" (normalized, e.g. 0.9 or 1.0) holds a
//    transition back until the state has played that far. A transition needs conditions, an
//    exitTime, or both.
//  - Unknown keys are errors, so a misspelt key cannot pass silently. Every error names the file
//    and the place, like "guard.json: states[1].events[0].time: 2.5 is past the state's length 2".

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/reflect.h"

namespace eng {

enum class AnimParamType { Int, Float, Bool, Trigger };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Int;
  float defaultValue = 0;  // ints, floats and bools (0/1) alike
};

struct AnimEvent {
  float time = 0;  // seconds into the clip
  std::string method;  // empty for a field write
  Value arg;           // the method's argument, or the value written
  std::string component, field;  // a field write: "set": "component.field"
};

struct AnimState {
  std::string name;
  float length = 1;
  float speed = 1;
  bool loop = false;
  std::vector<AnimEvent> events;  // sorted by time
};

enum class AnimOp { Equal, NotEqual, Greater, Less, TriggerSet };

struct AnimCondition {
  int param = 0;  // index into parameters
  AnimOp op = AnimOp::Equal;
  float value = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  float exitTime = -1;  // < 0: none
};

struct StateMachine {
  std::string name;
  std::vector<AnimParam> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // any-state ones first, then in file order
  int defaultState = 0;

  int findParam(std::string_view n) const;
  int findState(std::string_view n) const;
};

// Parses a controller; every problem is appended to `errors` as one line naming `label` and the
// place. Null when anything is wrong.
std::shared_ptr<const StateMachine> parseStateMachine(std::string_view json, const std::string& label,
                                                                  std::vector<std::string>& errors);
std::shared_ptr<const StateMachine> loadStateMachineFile(const std::string& path,
                                                                     std::vector<std::string>& errors);

// Controllers by name, read once from content/animation/<name>.json (errors go to the log).
class StateMachineLibrary {
 public:
  static StateMachineLibrary& instance();
  std::shared_ptr<const StateMachine> get(const std::string& name);
  // Makes a controller known under a name (tests, tools).
  void add(const std::string& name, std::shared_ptr<const StateMachine> c);
  void setDirectory(std::string dir) { dir_ = std::move(dir); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const StateMachine>> cache_;
  std::string dir_;
};

}  // namespace eng
