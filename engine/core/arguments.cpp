/*
 * Turns text into a Value of the requested kind, and supplies the wording that describes each kind
 * in messages. Numbers are parsed strictly, and the result is assigned only once the text has been
 * accepted.
 */
#include "engine/core/arguments.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"

namespace eng {

bool argumentFromText(const std::string& text, ArgKind kind, Value& out, const ObjectFinder& findObject) {
  const char* end = text.data() + text.size();
  switch (kind) {
    case ArgKind::None:
      if (!text.empty()) return false;
      out = {};
      return true;
    case ArgKind::String:
      out = text;
      return true;
    case ArgKind::Int: {
      int v = 0;
      auto [p, ec] = std::from_chars(text.data(), end, v);
      // The parse must stop exactly at the end of the text: for "3.5" it stops at the dot, so p !=
      // end rejects it. Overflow is reported through ec.
      if (text.empty() || ec != std::errc() || p != end) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      auto [p, ec] = std::from_chars(text.data(), end, v);
      // from_chars itself accepts "inf" and "nan", so isfinite has to turn them away.
      if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v)) return false;
      out = v;
      return true;
    }
    case ArgKind::Bool:
      if (text == "true" || text == "True") out = true;
      else if (text == "false" || text == "False") out = false;
      else return false;
      return true;
    case ArgKind::Object: {
      // Calling an empty std::function would throw.
      if (!findObject) return false;
      GameObject* g = findObject(text);
      if (!g) return false;
      out = Ref<Object>(g);
      return true;
    }
  }
  return false;
}

const char* argumentExpected(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::Bool: return "true or false";
    case ArgKind::String: return "a text";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

}  // namespace eng
