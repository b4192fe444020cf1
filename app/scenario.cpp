#include "app/scenario.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/prefs/preference_store.h"

namespace gloom::app {

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// ---- parsing ----------------------------------------------------------------------------------

bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    t.column = i + 1;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          t.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          t.text += d;
        }
      }
      if (!closed) {
        error = "column " + std::to_string(t.column) + ": the quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool toFloat(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

bool toInt(const std::string& s, int& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

// For arguments already checked by the parser; independent of the C locale, unlike stof.
float num(const Token& t) {
  double v = 0;
  toFloat(t.text, v);
  return static_cast<float>(v);
}
int whole(const Token& t) {
  int v = 0;
  toInt(t.text, v);
  return v;
}

// Checks one line's arguments; returns an empty string when they fit.
std::string checkStep(Step& s) {
  auto& a = s.args;
  auto n = a.size();
  auto need = [&](size_t lo, size_t hi, const char* usage) -> std::string {
    if (n < lo || n > hi) return std::string("expected: ") + usage;
    return "";
  };
  auto number = [&](size_t i, const char* what, double& out) -> std::string {
    if (!toFloat(a[i].text, out)) return std::string(what) + " must be a number, got \"" + a[i].text + "\"";
    return "";
  };
  // An optional trailing "within S" (or "for S").
  auto trailing = [&](size_t at, const char* word, double def) -> std::string {
    s.seconds = def;
    if (n == at) return "";
    if (n != at + 2 || a[at].text != word || a[at].quoted)
      return std::string("unexpected \"") + a[at].text + "\" (only \"" + word + " SECONDS\" may follow)";
    if (!toFloat(a[at + 1].text, s.seconds) || s.seconds < 0)
      return std::string("\"") + word + "\" takes a number of seconds, got \"" + a[at + 1].text + "\"";
    return "";
  };
  const std::string& c = s.command;
  std::string e;
  double x = 0;
  if (c == "scene") return need(1, 1, "scene NAME");
  if (c == "level") {
    if (!(e = need(1, 1, "level NUMBER")).empty()) return e;
    int lv = 0;
    if (!toInt(a[0].text, lv) || lv < 1) return "the level must be a whole number from 1, got \"" + a[0].text + "\"";
    s.frames = lv;
    return "";
  }
  if (c == "pref") {
    if (n == 0) return "expected: pref int|float|string KEY VALUE, pref delete KEY or pref clear";
    const std::string sub = a[0].text;
    if (sub == "clear") return need(1, 1, "pref clear");
    if (sub == "delete") return need(2, 2, "pref delete KEY");
    if (sub == "int" || sub == "float" || sub == "string") {
      if (!(e = need(3, 3, "pref int|float|string KEY VALUE")).empty()) return e;
      int iv;
      if (sub == "int" && !toInt(a[2].text, iv)) return "an int preference needs a whole number, got \"" + a[2].text + "\"";
      if (sub == "float" && !toFloat(a[2].text, x)) return "a float preference needs a number, got \"" + a[2].text + "\"";
      return "";
    }
    return "unknown preference action \"" + sub + "\" (expected int, float, string, delete or clear)";
  }
  if (c == "stick" || c == "look") {
    if (n < 2) return "expected: " + c + " X Y for SECONDS";
    double y = 0;
    if (!(e = number(0, "X", x)).empty() || !(e = number(1, "Y", y)).empty()) return e;
    if (std::fabs(x) > 1 || std::fabs(y) > 1) return "X and Y must lie in -1..1";
    if (n != 4) return "expected: " + c + " X Y for SECONDS";
    return trailing(2, "for", 0);
  }
  if (c == "press" || c == "release") return need(1, 1, (c + " CONTROL").c_str());
  if (c == "tap") return need(1, 1, "tap OBJECT");
  if (c == "interact") return need(0, 0, "interact");
  if (c == "call") return need(2, 3, "call OBJECT METHOD [ARGUMENT]");
  if (c == "teleport") {
    if (!(e = need(4, 4, "teleport OBJECT X Y Z")).empty()) return e;
    for (size_t i = 1; i < 4; ++i)
      if (!(e = number(i, "a coordinate", x)).empty()) return e;
    return "";
  }
  if (c == "wait") {
    if (n == 2 && a[1].text == "frames") {
      if (!toInt(a[0].text, s.frames) || s.frames < 0) return "frames must be a whole number, got \"" + a[0].text + "\"";
      return "";
    }
    if (!(e = need(1, 1, "wait SECONDS or wait N frames")).empty()) return e;
    if (!toFloat(a[0].text, s.seconds) || s.seconds < 0) return "seconds must be a number, got \"" + a[0].text + "\"";
    return "";
  }
  if (c == "walk") {
    if (n < 1) return "expected: walk OBJECT [within SECONDS]";
    return trailing(1, "within", 30);
  }
  if (c == "screenshot") return need(1, 1, "screenshot FILE");
  if (c == "ad") {
    if (!(e = need(1, 1, "ad finish|close")).empty()) return e;
    if (a[0].text != "finish" && a[0].text != "close") return "ad takes finish or close, got \"" + a[0].text + "\"";
    return "";
  }
  if (c == "expect") {
    if (n == 0) return "expected: expect log|log-contains|event|pref|active|inactive|position|field ...";
    const std::string what = a[0].text;
    if (what == "log" || what == "log-contains" || what == "event") {
      if (n < 2) return "expected: expect " + what + " TEXT [within SECONDS]";
      return trailing(2, "within", 0);
    }
    if (what == "pref") {
      if (!(e = need(3, 3, "expect pref KEY VALUE (a quoted string, a number or missing)")).empty()) return e;
      if (!a[2].quoted && a[2].text != "missing" && !toFloat(a[2].text, x))
        return "the expected preference value must be a quoted string, a number or missing, got " + a[2].text;
      return "";
    }
    if (what == "active" || what == "inactive") return need(2, 2, ("expect " + what + " OBJECT").c_str());
    if (what == "position") {
      if (n != 5 && !(n == 7 && a[5].text == "within"))
        return "expected: expect position OBJECT X Y Z [within METRES]";
      for (int i = 2; i < 5; ++i)
        if (!toFloat(a[i].text, x)) return "a position needs numbers, got \"" + a[i].text + "\"";
      if (n == 7 && (!toFloat(a[6].text, x) || x < 0)) return "the distance after within must be a number of metres";
      return "";
    }
    if (what == "field") {
      if (n < 4) return "expected: expect field OBJECT COMPONENT.FIELD VALUE";
      if (a[2].text.find('.') == std::string::npos) return "name the field as COMPONENT.FIELD, got \"" + a[2].text + "\"";
      json v = json::parse(s.rest, nullptr, false);
      if (v.is_discarded()) return "the expected value must be JSON (a number, true/false, \"text\", [x, y, z] or null), got " + s.rest;
      return "";
    }
    return "unknown expectation \"" + what + "\" (expected log, log-contains, event, pref, active, inactive, position or field)";
  }
  return "unknown command \"" + c + "\"";
}

// ---- running ----------------------------------------------------------------------------------

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> splitPath(const std::string& p) {
  std::vector<std::string> parts;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/')) parts.push_back(part);
  return parts;
}

json fieldToJson(const eng::TypeDesc& d, void* addr, int depth = 0);

std::string pathOf(const eng::GameObject& g) {
  std::string p = g.name();
  for (const eng::Transform* t = g.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

json fieldToJson(const eng::TypeDesc& d, void* addr, int depth) {
  using K = eng::FieldKind;
  if (depth > 16) return nullptr;
  switch (d.kind) {
    case K::Bool: return *static_cast<bool*>(addr);
    case K::Int: return *static_cast<int*>(addr);
    case K::Float: return *static_cast<float*>(addr);
    case K::String: return *static_cast<std::string*>(addr);
    case K::Vec2: { auto v = *static_cast<eng::Vec2*>(addr); return json::array({v.x, v.y}); }
    case K::Vec3: { auto v = *static_cast<eng::Vec3*>(addr); return json::array({v.x, v.y, v.z}); }
    case K::Vec4: { auto v = *static_cast<eng::Vec4*>(addr); return json::array({v.x, v.y, v.z, v.w}); }
    case K::Quat: { auto v = static_cast<eng::Quat*>(addr)->eulerAngles(); return json::array({v.x, v.y, v.z}); }
    case K::Color: { auto v = *static_cast<eng::Color*>(addr); return json::array({v.r, v.g, v.b, v.a}); }
    case K::Rect: { auto v = *static_cast<eng::Rect*>(addr); return json::array({v.x, v.y, v.width, v.height}); }
    case K::Enum: {
      int i = d.getEnum(addr);
      return i >= 0 && static_cast<size_t>(i) < d.enumNames.size() ? json(d.enumNames[i]) : json(i);
    }
    case K::ObjectRef:
    case K::ComponentRef: {
      eng::Object* o = d.getRef(addr);
      if (!o) return nullptr;
      if (auto* g = dynamic_cast<eng::GameObject*>(o)) return pathOf(*g);
      if (auto* c = dynamic_cast<eng::Component*>(o)) return pathOf(c->gameObject());
      return nullptr;
    }
    case K::List: {
      json a = json::array();
      for (size_t i = 0; i < d.size(addr); ++i) a.push_back(fieldToJson(*d.element, d.at(addr, i), depth + 1));
      return a;
    }
    case K::Struct: {
      json o = json::object();
      for (const auto& f : d.fields) o[f.name] = fieldToJson(*f.type, f.access(addr), depth + 1);
      return o;
    }
  }
  return nullptr;
}

bool sameJson(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(y));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    for (auto& [k, v] : b.items())
      if (!a.contains(k) || !sameJson(a[k], v)) return false;
    return true;
  }
  return a == b;
}

// What the store holds under a key, as script text ("missing", 3, 1.5, "text").
std::string storedText(const eng::PreferenceStore& p, const std::string& key) {
  if (!p.hasKey(key)) return "missing";
  if (p.getInt(key, 0) == p.getInt(key, 1)) return std::to_string(p.getInt(key));
  if (p.getFloat(key, 0) == p.getFloat(key, 1)) return json(p.getFloat(key)).dump();
  return json(p.getString(key)).dump();
}

class Runner {
 public:
  Runner(const Script& s, eng::World& w, eng::PreferenceStore& p) : script_(s), world_(w), prefs_(p) {
    sink_ = eng::log::addSink([this](const eng::LogLine& l) {
      if (selfWriting_) return;
      lines_.push_back(l.text);
      static const std::string prefix = "event Is:: ";
      if (l.text.compare(0, prefix.size(), prefix) == 0) events_.push_back(l.text.substr(prefix.size()));
    });
    listener_ = eng::automation::addDesignEventListener([this](std::string_view n) { events_.emplace_back(n); });
  }
  ~Runner() {
    eng::log::removeSink(sink_);
    eng::automation::removeDesignEventListener(listener_);
  }

  ScenarioResult run() {
    for (const Step& s : script_.steps) {
      step_ = &s;
      say("> " + s.source);
      if (!execute(s)) {
        result_.aborted = true;
        break;
      }
      if (world_.sceneLoadPending()) world_.step(kFrame);  // a scene asked for by the step takes effect
    }
    say(std::to_string(result_.passed) + " passed, " + std::to_string(result_.failed) + " failed");
    return result_;
  }

 private:
  void say(const std::string& text, bool error = false) {
    selfWriting_ = true;
    if (error) eng::log::error(text);
    else eng::log::info(text);
    selfWriting_ = false;
  }
  std::string where() const { return script_.file + ":" + std::to_string(step_->line) + ": "; }
  void pass() { ++result_.passed; }
  void fail(const std::string& why) {
    ++result_.failed;
    say(where() + step_->source + ": FAILED: " + why, true);
  }
  // Steps frames until `done` holds or `seconds` of game time (unscaled) have passed.
  bool waitFor(double seconds, const std::function<bool()>& done) {
    if (done()) return true;
    double end = world_.time().unscaledTimePrecise() + seconds - 1e-9;
    while (world_.time().unscaledTimePrecise() < end) {
      world_.step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void runFor(double seconds) {
    if (seconds > 0) world_.runFor(seconds, kFrame);
  }
  bool driverMissing(bool present, const char* what) {
    if (present) return false;
    fail(std::string(what) + " is not available in this build");
    return true;
  }

  eng::GameObject* findObject(const std::string& which) {
    auto all = world_.allObjects();
    auto first = [&](auto pred) -> eng::GameObject* {
      eng::GameObject* inactive = nullptr;
      for (eng::GameObject* g : all) {
        if (g->destroyPending() || !pred(*g)) continue;
        if (g->activeInHierarchy()) return g;
        if (!inactive) inactive = g;
      }
      return inactive;
    };
    if (which.rfind("tag:", 0) == 0) {
      std::string tag = which.substr(4);
      return first([&](eng::GameObject& g) { return g.tag() == tag; });
    }
    std::string name = which.rfind("name:", 0) == 0 ? which.substr(5) : which;
    std::string path = which.rfind("path:", 0) == 0 ? which.substr(5) : "";
    if (path.empty() && which.rfind("name:", 0) != 0 && which.find('/') != std::string::npos) path = which;
    if (path.empty()) return first([&](eng::GameObject& g) { return g.name() == name; });
    auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    for (eng::GameObject* g : all) {
      if (g->destroyPending() || g->transform().parent() || g->name() != parts[0]) continue;
      eng::Transform* t = &g->transform();
      for (size_t i = 1; i < parts.size() && t; ++i) t = t->find(parts[i]);
      if (t) return &t->gameObject();
    }
    return nullptr;
  }
  eng::GameObject* need(const std::string& which) {
    eng::GameObject* g = findObject(which);
    if (!g) fail("no object " + which);
    return g;
  }

  bool execute(const Step& s);
  void call(const Step& s);
  void expectField(const Step& s);

  const Script& script_;
  eng::World& world_;
  eng::PreferenceStore& prefs_;
  const Step* step_ = nullptr;
  ScenarioResult result_;
  std::vector<std::string> lines_, events_;
  size_t logCursor_ = 0, eventCursor_ = 0;
  int sink_ = -1, listener_ = -1;
  bool selfWriting_ = false;
};

bool Runner::execute(const Step& s) {
  const auto& a = s.args;
  auto& drv = eng::automation::drivers();
  std::string err;
  const std::string& c = s.command;
  if (c == "scene") {
    if (!world_.loadSceneNow(a[0].text)) {
      fail("scene \"" + a[0].text + "\" could not be loaded");
      return false;
    }
  } else if (c == "level") {
    if (driverMissing(bool(drv.startLevel), "starting a level")) return false;
    if (!drv.startLevel(world_, s.frames, err)) {
      fail("level " + a[0].text + " could not be started: " + err);
      return false;
    }
  } else if (c == "pref") {
    const std::string& sub = a[0].text;
    if (sub == "clear") prefs_.deleteAll(true);
    else if (sub == "delete") prefs_.deleteKey(a[1].text, true);
    else if (sub == "int") prefs_.setInt(a[1].text, whole(a[2]), true);
    else if (sub == "float") prefs_.setFloat(a[1].text, num(a[2]), true);
    else prefs_.setString(a[1].text, a[2].text, true);
  } else if (c == "stick" || c == "look") {
    auto& fn = c == "stick" ? drv.stick : drv.look;
    if (driverMissing(bool(fn), c == "stick" ? "the movement stick" : "the look pad")) return true;
    eng::Vec2 v(num(a[0]), num(a[1]));
    if (!fn(world_, v, err)) return fail(err), true;
    runFor(s.seconds);
    fn(world_, eng::Vec2(0, 0), err);
  } else if (c == "press" || c == "release") {
    if (driverMissing(bool(drv.control), "pressing controls")) return true;
    if (!drv.control(world_, a[0].text, c == "press", err)) fail(err);
  } else if (c == "tap") {
    if (driverMissing(bool(drv.tapButton), "tapping UI buttons")) return true;
    if (eng::GameObject* g = need(a[0].text))
      if (!drv.tapButton(world_, *g, err)) fail(err);
  } else if (c == "interact") {
    if (driverMissing(bool(drv.interact), "the interaction button")) return true;
    if (!drv.interact(world_, err)) fail(err);
  } else if (c == "call") {
    call(s);
  } else if (c == "teleport") {
    if (eng::GameObject* g = need(a[0].text))
      g->transform().setPosition(eng::Vec3(num(a[1]), num(a[2]), num(a[3])));
  } else if (c == "wait") {
    if (s.frames > 0 || (a.size() == 2)) world_.runFrames(s.frames, kFrame);
    else runFor(s.seconds);
  } else if (c == "walk") {
    if (driverMissing(bool(drv.walkTo), "walking along the navigation mesh")) return true;
    eng::GameObject* g = need(a[0].text);
    if (!g) return true;
    auto poll = drv.walkTo(world_, *g, err);
    if (!poll) return fail("cannot walk to " + a[0].text + ": " + err), true;
    eng::automation::Progress p = eng::automation::Progress::Running;
    bool ended = waitFor(s.seconds, [&] { return (p = poll(err)) != eng::automation::Progress::Running; });
    if (!ended) fail("did not reach " + a[0].text + " within " + json(s.seconds).dump() + " s");
    else if (p == eng::automation::Progress::Failed) fail("the walk to " + a[0].text + " failed: " + err);
  } else if (c == "screenshot") {
    if (driverMissing(bool(drv.screenshot), "screenshots")) return true;
    if (!drv.screenshot(world_, a[0].text, err)) fail(err);
  } else if (c == "ad") {
    if (driverMissing(bool(drv.ad), "rewarded videos")) return true;
    if (!drv.ad(world_, a[0].text, err)) fail(err);
  } else if (c == "expect") {
    const std::string& what = a[0].text;
    if (what == "log" || what == "log-contains") {
      const std::string& want = a[1].text;
      bool exact = what == "log";
      bool ok = waitFor(s.seconds, [&] {
        for (size_t i = logCursor_; i < lines_.size(); ++i)
          if (exact ? lines_[i] == want : lines_[i].find(want) != std::string::npos) {
            logCursor_ = i + 1;
            return true;
          }
        return false;
      });
      if (ok) pass();
      else {
        std::string seen = lines_.size() > logCursor_ ? "last line seen: \"" + lines_.back() + "\"" : "no new line";
        fail("no log line " + std::string(exact ? "\"" : "containing \"") + want + "\" (" +
             std::to_string(lines_.size() - logCursor_) + " new lines; " + seen + ")");
      }
    } else if (what == "event") {
      const std::string& want = a[1].text;
      bool ok = waitFor(s.seconds, [&] {
        for (size_t i = eventCursor_; i < events_.size(); ++i)
          if (events_[i] == want) {
            eventCursor_ = i + 1;
            return true;
          }
        return false;
      });
      if (ok) pass();
      else {
        std::string seen;
        for (size_t i = eventCursor_; i < events_.size(); ++i) seen += (seen.empty() ? "" : ", ") + events_[i];
        fail("no design event \"" + want + "\" (seen: " + (seen.empty() ? "none" : seen) + ")");
      }
    } else if (what == "pref") {
      std::string seen = storedText(prefs_, a[1].text);
      const Token& v = a[2];
      bool ok;
      if (v.quoted) ok = prefs_.hasKey(a[1].text) && prefs_.getString(a[1].text, "a") == v.text &&
                         prefs_.getString(a[1].text, "b") == v.text;
      else if (v.text == "missing") ok = !prefs_.hasKey(a[1].text);
      else {
        // A number matches an int of that value, or a float equal to it in single precision.
        const std::string& key = a[1].text;
        int iv = 0;
        bool isInt = prefs_.getInt(key, 0) == prefs_.getInt(key, 1);
        bool isFloat = prefs_.getFloat(key, 0) == prefs_.getFloat(key, 1);
        if (isInt) ok = toInt(v.text, iv) && prefs_.getInt(key) == iv;
        else ok = isFloat && prefs_.getFloat(key) == num(v);
      }
      if (ok) pass();
      else fail("preference \"" + a[1].text + "\" is " + seen);
    } else if (what == "active" || what == "inactive") {
      eng::GameObject* g = findObject(a[1].text);
      bool want = what == "active";
      if (!g) fail("no object " + a[1].text);
      else if (g->activeInHierarchy() == want) pass();
      else fail(a[1].text + " is " + (want ? "inactive" : "active") + (g->activeSelf() ? "" : " (its own flag is off)"));
    } else if (what == "position") {
      eng::GameObject* g = findObject(a[1].text);
      if (!g) {
        fail("no object " + a[1].text);
      } else {
        const eng::Vec3 want{num(a[2]), num(a[3]), num(a[4])};
        const float within = a.size() == 7 ? num(a[6]) : 0.5f;
        const eng::Vec3 at = g->transform().position();
        const float off = eng::Vec3::distance(at, want);
        if (off <= within) pass();
        else fail(a[1].text + " is at " + eng::toText(at) + ", " + eng::toText(off) + " m from " + eng::toText(want));
      }
    } else {
      expectField(s);
    }
  }
  return true;
}

void Runner::call(const Step& s) {
  const auto& a = s.args;
  eng::GameObject* g = need(a[0].text);
  if (!g) return;
  std::string comp, method = a[1].text;
  if (auto dot = method.find('.'); dot != std::string::npos) {
    comp = method.substr(0, dot);
    method = method.substr(dot + 1);
  }
  for (auto& c : g->components()) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().of(*c);
    if (!t || (!comp.empty() && t->name != comp)) continue;
    const eng::MethodDesc* m = t->findMethod(method);
    if (!m) continue;
    eng::Value v;
    const std::string arg = a.size() > 2 ? a[2].text : "";
    if (m->arg != eng::ArgKind::None && a.size() < 3)
      return fail(t->name + "." + method + " takes an argument (" + eng::toText(m->arg) + ")");
    if (m->arg == eng::ArgKind::None && a.size() > 2) return fail(t->name + "." + method + " takes no argument");
    int iv = 0;
    double fv = 0;
    switch (m->arg) {
      case eng::ArgKind::None: break;
      case eng::ArgKind::Int:
        if (!toInt(arg, iv)) return fail(t->name + "." + method + " takes an int, got \"" + arg + "\"");
        v = iv;
        break;
      case eng::ArgKind::Float:
        if (!toFloat(arg, fv)) return fail(t->name + "." + method + " takes a float, got \"" + arg + "\"");
        v = static_cast<float>(fv);
        break;
      case eng::ArgKind::Bool:
        if (arg != "true" && arg != "false") return fail(t->name + "." + method + " takes true or false, got \"" + arg + "\"");
        v = arg == "true";
        break;
      case eng::ArgKind::String: v = arg; break;
      case eng::ArgKind::Object: {
        eng::GameObject* o = findObject(arg);
        if (!o) return fail("no object " + arg + " to pass to " + t->name + "." + method);
        v = eng::Ref<eng::Object>(o);
        break;
      }
    }
    if (!m->invoke(*c, v)) fail(t->name + "." + method + " refused the argument \"" + arg + "\"");
    return;
  }
  fail("no method " + a[1].text + " on any component of " + a[0].text);
}

void Runner::expectField(const Step& s) {
  const auto& a = s.args;
  eng::GameObject* g = need(a[1].text);
  if (!g) return;
  const std::string& which = a[2].text;
  std::string comp = which.substr(0, which.find('.')), field = which.substr(which.find('.') + 1);
  json want = json::parse(s.rest);
  for (auto& c : g->components()) {
    const eng::TypeInfo* t = eng::TypeRegistry::instance().of(*c);
    if (!t || t->name != comp) continue;
    for (const eng::FieldDesc* f : t->allFields()) {
      if (f->name != field) continue;
      json seen = fieldToJson(*f->type, f->access(c.get()));
      if (sameJson(seen, want)) pass();
      else fail(which + " is " + seen.dump());
      return;
    }
    return fail("component " + comp + " has no field " + field);
  }
  fail(a[1].text + " has no component " + comp);
}

}  // namespace

bool parseScript(const std::string& text, const std::string& file, Script& out, std::vector<std::string>& errors) {
  out.file = file;
  out.steps.clear();
  std::stringstream ss(text);
  std::string line;
  int number = 0;
  const size_t before = errors.size();
  while (std::getline(ss, line)) {
    ++number;
    Step s;
    s.line = number;
    s.source = trim(line);
    std::string err;
    if (!tokenize(line, s.args, err)) {
      errors.push_back(file + ":" + std::to_string(number) + ": " + err);
      continue;
    }
    if (s.args.empty()) continue;
    s.command = s.args[0].text;
    s.args.erase(s.args.begin());
    // The expected value of a field is JSON, spaces and all: keep the raw text.
    if (s.command == "expect" && s.args.size() >= 4 && s.args[0].text == "field") {
      s.rest = trim(line.substr(s.args[3].column - 1));
      s.args.resize(4);
    }
    err = checkStep(s);
    if (!err.empty()) {
      errors.push_back(file + ":" + std::to_string(number) + ": " + err);
      continue;
    }
    out.steps.push_back(std::move(s));
  }
  return errors.size() == before;
}

bool parseScriptFile(const std::string& path, Script& out, std::vector<std::string>& errors) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    errors.push_back(path + ": cannot read the scenario file");
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return parseScript(ss.str(), path, out, errors);
}

ScenarioResult runScript(const Script& script, eng::World& world, eng::PreferenceStore& prefs) {
  Runner r(script, world, prefs);
  return r.run();
}

}  // namespace gloom::app
