#pragma once
// Text to a by-name call's argument: the one conversion shared by calls bound in scene data (button
// click lists) and scripted calls, so the same text means the same argument everywhere.
//
//   int    a whole number ("3", "-2")
//   float  a finite number ("0.5", "2", "-1e3"); not "nan" or "inf"
//   bool   "true"/"false", or "True"/"False" as exported scene data writes them
//   string the text as it is
//   object the object that `findObject` names (callers that cannot name objects pass none)

#include <functional>
#include <string>

#include "engine/core/reflect.h"

namespace eng {

using ObjectFinder = std::function<GameObject*(const std::string& name)>;

// Converts `text` to an argument of kind `kind`; false (and `out` untouched) when it does not fit.
bool argumentFromText(const std::string& text, ArgKind kind, Value& out, const ObjectFinder& findObject = {});

// What a kind of argument accepts, for messages ("a whole number", "true or false", ...).
const char* argumentExpected(ArgKind kind);

}  // namespace eng
