/*
 * Turns the JSON text of an animation controller into a read-only StateMachine and caches the
 * results by name. The parser goes through parameters, states, the default state and transitions
 * in that order, because later parts refer to earlier ones by name and are stored as indices into
 * their lists. Mistakes in the content are collected in the caller's error list instead of ending
 * the parse at the first, and a machine is returned only when none was added. The library's get
 * looks in the cache, then loads the file, logs its errors and stores the outcome.
 */
#include "engine/animation/state_machine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/content_root.h"
#include "engine/core/log.h"

namespace eng {

using json = nlohmann::json;

// The index found here is also the parameter's place in an animator's values_, so the list must
// keep its order once the machine is in use.
int StateMachine::findParam(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}
int StateMachine::findState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

namespace {

// Checks and reads JSON values, reporting to an error list it does not own. It holds references,
// so label and errors must outlive it. before is the list's size at the start: if the caller's
// list already has 2 entries, ok() stays true while it still has 2.
struct Reader {
  const std::string& label;
  std::vector<std::string>& errors;
  size_t before;

  void fail(const std::string& where, const std::string& what) {
    errors.push_back(label + ": " + (where.empty() ? "" : where + ": ") + what);
  }
  bool ok() const { return errors.size() == before; }

  // Makes a misspelt optional key an error instead of leaving its default silently in place.
  // Callers must have checked that obj is an object, since it.key() throws for an array.
  void onlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known |= it.key() == k;
      if (!known) fail(where, "unknown key \"" + it.key() + "\"");
    }
  }
  bool number(const json& obj, const char* key, const std::string& where, float& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(where, std::string("\"") + key + "\" is missing");
      return false;
    }
    if (!it->is_number()) {
      fail(where + "." + key, "must be a number, not " + it->dump());
      return false;
    }
    // Finiteness is tested after the conversion, because a number such as 1e300 is finite as a
    // double but too large for a float.
    out = it->get<float>();
    if (!std::isfinite(out)) {
      fail(where + "." + key, "must be a finite number");
      return false;
    }
    return true;
  }
  // When this returns false, out keeps the value it had. An empty string is refused even for an
  // optional key, so callers can take an empty name to mean that none was read.
  bool string(const json& obj, const char* key, const std::string& where, std::string& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(where, std::string("\"") + key + "\" is missing");
      return false;
    }
    if (!it->is_string() || it->get<std::string>().empty()) {
      fail(where + "." + key, "must be a non-empty string, not " + it->dump());
      return false;
    }
    out = it->get<std::string>();
    return true;
  }
};

std::string at(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

}  // namespace

std::shared_ptr<const StateMachine> parseStateMachine(std::string_view text, const std::string& label,
                                                                  std::vector<std::string>& errors) {
  Reader r{label, errors, errors.size()};
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
    r.fail("", std::string("not valid JSON (") + e.what() + ")");
    return nullptr;
  }
  if (!doc.is_object()) {
    r.fail("", "the file must hold one JSON object");
    return nullptr;
  }
  r.onlyKeys(doc, "", {"parameters", "defaultState", "states", "transitions"});
  auto c = std::make_shared<StateMachine>();
  c->name = label;

  // Parameters.
  if (auto it = doc.find("parameters"); it != doc.end()) {
    if (!it->is_array()) r.fail("parameters", "must be a list");
    else
      for (size_t i = 0; i < it->size(); ++i) {
        const json& p = (*it)[i];
        std::string where = at("parameters", i);
        if (!p.is_object()) {
          r.fail(where, "must be an object");
          continue;
        }
        r.onlyKeys(p, where, {"name", "type", "default"});
        AnimParam ap;
        r.string(p, "name", where, ap.name, true);
        std::string type;
        if (r.string(p, "type", where, type, true)) {
          if (type == "int") ap.type = AnimParamType::Int;
          else if (type == "float") ap.type = AnimParamType::Float;
          else if (type == "bool") ap.type = AnimParamType::Bool;
          else if (type == "trigger") ap.type = AnimParamType::Trigger;
          else r.fail(where + ".type", "\"" + type + "\" is not one of int, float, bool, trigger");
        }
        // The default must fit the declared type: a bool takes only true or false, an int only an
        // integer, a float either kind of number. A trigger reaches the last branch and is refused
        // a default.
        if (auto d = p.find("default"); d != p.end()) {
          if (ap.type == AnimParamType::Bool && d->is_boolean()) ap.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
          else if (ap.type == AnimParamType::Int && d->is_number_integer()) ap.defaultValue = d->get<float>();
          else if (ap.type == AnimParamType::Float && d->is_number()) ap.defaultValue = d->get<float>();
          else r.fail(where + ".default", d->dump() + " does not fit a " + type + " parameter");
        }
        if (!ap.name.empty() && c->findParam(ap.name) >= 0) r.fail(where + ".name", "\"" + ap.name + "\" is declared twice");
        // Added even when an error was found, so that conditions naming this parameter do not each
        // report it as unknown as well. The faulty machine never leaves the parser.
        c->parameters.push_back(std::move(ap));
      }
  }

  // States.
  auto st = doc.find("states");
  if (st == doc.end() || !st->is_array() || st->empty()) {
    r.fail("states", "must be a list of at least one state");
  } else {
    for (size_t i = 0; i < st->size(); ++i) {
      const json& s = (*st)[i];
      std::string where = at("states", i);
      if (!s.is_object()) {
        r.fail(where, "must be an object");
        continue;
      }
      r.onlyKeys(s, where, {"name", "length", "loop", "speed", "events"});
      AnimState as;
      r.string(s, "name", where, as.name, true);
      // The animator divides its clock by the length to get progress and exit times, and a looping
      // state wraps by it, so zero must not get through.
      if (r.number(s, "length", where, as.length, true) && !(as.length > 0))
        r.fail(where + ".length", "must be more than 0 seconds");
      if (r.number(s, "speed", where, as.speed, false) && as.speed < 0) r.fail(where + ".speed", "must not be negative");
      if (auto l = s.find("loop"); l != s.end()) {
        if (!l->is_boolean()) r.fail(where + ".loop", "must be true or false");
        else as.loop = l->get<bool>();
      }
      if (auto ev = s.find("events"); ev != s.end()) {
        if (!ev->is_array()) r.fail(where + ".events", "must be a list");
        else
          for (size_t k = 0; k < ev->size(); ++k) {
            const json& e = (*ev)[k];
            std::string ew = where + "." + at("events", k);
            if (!e.is_object()) {
              r.fail(ew, "must be an object");
              continue;
            }
            r.onlyKeys(e, ew, {"time", "method", "arg", "set", "value"});
            AnimEvent ae;
            // A mark may sit exactly on the end of the clip but not beyond it: the animator caps
            // the range of each pass at the length, so a mark at 1.5 s in a 1 s state would never
            // be reached.
            if (r.number(e, "time", ew, ae.time, true)) {
              if (ae.time < 0) r.fail(ew + ".time", "must not be negative");
              else if (ae.time > as.length) {
                std::ostringstream m;
                m << e["time"].dump() << " is past the state's length " << s.value("length", json()).dump();
                r.fail(ew + ".time", m.str());
              }
            }
            // Returns whether the key is present, not whether its value was usable, so a value of
            // the wrong kind is reported once and not also as missing. Integers are tested before
            // other numbers because is_number accepts both: 2 becomes an int, 2.0 a float.
            auto readValue = [&](const char* key) {
              auto a = e.find(key);
              if (a == e.end()) return false;
              if (a->is_boolean()) ae.arg = a->get<bool>();
              else if (a->is_number_integer()) ae.arg = a->get<int>();
              else if (a->is_number()) ae.arg = a->get<float>();
              else if (a->is_string()) ae.arg = a->get<std::string>();
              else r.fail(ew + "." + key, "must be an int, float, bool or string, not " + a->dump());
              return true;
            };
            if (e.contains("set")) {
              std::string target;
              if (e.contains("method") || e.contains("arg")) r.fail(ew, "an event either calls a method or sets a field");
              if (r.string(e, "set", ew, target, true)) {
                // Splits at the first dot: "Light.range" gives the component "Light" and the field
                // "range". A target with no dot, or with nothing before or after it, is refused.
                size_t dot = target.find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
                  r.fail(ew + ".set", "\"" + target + "\" must be \"Component.field\"");
                else {
                  ae.component = target.substr(0, dot);
                  ae.field = target.substr(dot + 1);
                }
              }
              if (!readValue("value")) r.fail(ew, "\"value\" is missing");
            } else {
              if (e.contains("value")) r.fail(ew, "\"value\" goes with \"set\"; a method takes \"arg\"");
              // Required here and left empty in the "set" form, because the animator tells the two
              // kinds of event apart by whether the method name is empty.
              r.string(e, "method", ew, ae.method, true);
              readValue("arg");
            }
            as.events.push_back(std::move(ae));
          }
        // The animator stops at the first mark past its range, so the events must be in time
        // order. The stable sort keeps events at the same time in the order of the file.
        std::stable_sort(as.events.begin(), as.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
      }
      if (!as.name.empty() && c->findState(as.name) >= 0) r.fail(where + ".name", "\"" + as.name + "\" is declared twice");
      c->states.push_back(std::move(as));
    }
  }

  // Optional: without the key, defaultState keeps the value a new machine starts with. It has to
  // come after the states, since findState searches the list filled above.
  if (auto d = doc.find("defaultState"); d != doc.end()) {
    if (!d->is_string()) r.fail("defaultState", "must be a state name");
    else {
      int idx = c->findState(d->get<std::string>());
      if (idx < 0) r.fail("defaultState", "no state named \"" + d->get<std::string>() + "\"");
      else c->defaultState = idx;
    }
  }

  // Transitions.
  std::vector<AnimTransition> anyState, own;
  if (auto tr = doc.find("transitions"); tr != doc.end()) {
    if (!tr->is_array()) r.fail("transitions", "must be a list");
    else
      for (size_t i = 0; i < tr->size(); ++i) {
        const json& t = (*tr)[i];
        std::string where = at("transitions", i);
        if (!t.is_object()) {
          r.fail(where, "must be an object");
          continue;
        }
        r.onlyKeys(t, where, {"from", "to", "conditions", "exitTime"});
        AnimTransition at_;
        std::string from, to;
        // "*" skips the lookup and leaves from at its initial value. An unknown name gives -1, and
        // a negative from counts as any state further down, but the error recorded for it keeps
        // such a machine from being returned.
        if (r.string(t, "from", where, from, true) && from != "*") {
          at_.from = c->findState(from);
          if (at_.from < 0) r.fail(where + ".from", "no state named \"" + from + "\"");
        }
        if (r.string(t, "to", where, to, true)) {
          at_.to = c->findState(to);
          if (at_.to < 0) r.fail(where + ".to", "no state named \"" + to + "\"");
        }
        // A negative exit time means that there is none, so the file may not give one; leaving the
        // key out is the way to say it.
        if (r.number(t, "exitTime", where, at_.exitTime, false) && at_.exitTime < 0)
          r.fail(where + ".exitTime", "must not be negative");
        if (auto cs = t.find("conditions"); cs != t.end()) {
          if (!cs->is_array()) r.fail(where + ".conditions", "must be a list");
          else
            for (size_t k = 0; k < cs->size(); ++k) {
              const json& cj = (*cs)[k];
              std::string cw = where + "." + at("conditions", k);
              if (!cj.is_object()) {
                r.fail(cw, "must be an object");
                continue;
              }
              r.onlyKeys(cj, cw, {"param", "op", "value"});
              AnimCondition cond;
              std::string pname;
              if (!r.string(cj, "param", cw, pname, true)) continue;
              cond.param = c->findParam(pname);
              if (cond.param < 0) {
                r.fail(cw + ".param", "no parameter named \"" + pname + "\"");
                continue;
              }
              AnimParamType type = c->parameters[cond.param].type;
              // A condition without an op tests for equality, so a param and a value are enough.
              std::string op = "==";
              if (auto o = cj.find("op"); o != cj.end()) {
                if (!o->is_string()) {
                  r.fail(cw + ".op", "must be one of \"==\", \"!=\", \">\", \"<\", not " + o->dump());
                  continue;
                }
                op = o->get<std::string>();
              }
              auto v = cj.find("value");
              // Being set is all that can be tested of a trigger, so an op or a value beside it is
              // reported rather than ignored.
              if (type == AnimParamType::Trigger) {
                if (cj.contains("op") || v != cj.end()) r.fail(cw, "a trigger condition takes no op and no value");
                cond.op = AnimOp::TriggerSet;
              } else {
                if (op == "==") cond.op = AnimOp::Equal;
                else if (op == "!=") cond.op = AnimOp::NotEqual;
                else if (op == ">" && type != AnimParamType::Bool) cond.op = AnimOp::Greater;
                else if (op == "<" && type != AnimParamType::Bool) cond.op = AnimOp::Less;
                else r.fail(cw + ".op", "\"" + op + "\" does not apply to the parameter \"" + pname + "\"");
                if (v == cj.end()) r.fail(cw, "\"value\" is missing");
                else if (type == AnimParamType::Bool) {
                  if (!v->is_boolean()) r.fail(cw + ".value", "must be true or false for a bool parameter");
                  else cond.value = v->get<bool>() ? 1.0f : 0.0f;
                } else if (type == AnimParamType::Int && !v->is_number_integer()) {
                  // An int parameter holds whole numbers, so a comparison such as == 2.5 could
                  // never be true.
                  r.fail(cw + ".value", "must be an integer for an int parameter, not " + v->dump());
                } else if (!v->is_number()) {
                  r.fail(cw + ".value", "must be a number, not " + v->dump());
                } else {
                  cond.value = v->get<float>();
                }
              }
              at_.conditions.push_back(cond);
            }
        }
        if (at_.conditions.empty() && at_.exitTime < 0)
          r.fail(where, "needs conditions or an exitTime (it would be taken every frame)");
        (at_.from < 0 ? anyState : own).push_back(std::move(at_));
      }
  }
  // The animator takes the first transition that holds, so this order is the priority: those from
  // any state come before a state's own, and each group keeps the order of the file.
  c->transitions = std::move(anyState);
  c->transitions.insert(c->transitions.end(), own.begin(), own.end());
  if (!r.ok()) return nullptr;
  return c;
}

std::shared_ptr<const StateMachine> loadStateMachineFile(const std::string& path,
                                                                     std::vector<std::string>& errors) {
  std::ifstream in(path);
  if (!in) {
    errors.push_back(path + ": cannot open the file");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The path becomes the label, so it starts each error message and is also the machine's name in
  // the animator's warnings.
  return parseStateMachine(ss.str(), path, errors);
}

StateMachineLibrary& StateMachineLibrary::instance() {
  static StateMachineLibrary lib;
  return lib;
}

// Replaces an entry already cached under the name. Animators that hold the earlier machine keep it
// alive through their own pointer and go on using it.
void StateMachineLibrary::add(const std::string& name, std::shared_ptr<const StateMachine> c) {
  cache_[name] = std::move(c);
}

// Returns null when the file could not be loaded. A cached null counts as found, so a second
// request for that name returns it without touching the disk. For a new name such as "door", the
// file read is door.json in dir_, or in the content root's animation folder when dir_ is empty.
std::shared_ptr<const StateMachine> StateMachineLibrary::get(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  std::string dir = dir_;
  if (dir.empty()) dir = contentRoot() + "/animation";
  std::vector<std::string> errors;
  auto c = loadStateMachineFile(dir + "/" + name + ".json", errors);
  for (auto& e : errors) log::error(e);
  cache_[name] = c;  // a broken file is reported once, not every frame
  return c;
}

}  // namespace eng
