/*
 * Writes a run down as its start, each frame's actions and fed input, and what stood where, then
 * plays it back to find the first frame that differs. While a Recorder is active, drivers and
 * hooks queue actions until the input system's frame hook closes them into a frame. Playback
 * applies the same actions before each step and swaps the recorded input in through that same
 * hook. On disk a recording is one JSON record per line, chained by check values, and one bad line
 * refuses the whole file. The store must be filled by prepare before play runs.
 */
#include "app/replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <ostream>
#include <sstream>

#include "app/scenario.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quit_signal.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/prefs/preference_store.h"
#ifdef GLOOM_HAVE_UI
#include "engine/input/input_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer.h"
#endif
#ifdef GLOOM_HAVE_NAV
#include "engine/physics/character_mover.h"
#endif

#ifndef GLOOM_BUILD_VERSION
#define GLOOM_BUILD_VERSION "unknown"
#endif

namespace gloom::app::replay {

using json = nlohmann::json;

// readText compares this text with the build named in a file's header, and any difference refuses
// the file.
std::string buildVersion() { return GLOOM_BUILD_VERSION; }

namespace {

// Serves as the key of the header's format number and as the text looked for in a first line that
// does not read, to tell a damaged replay from some other file.
constexpr const char* kMagic = "gloomling replay";

// FNV-1a over the previous line's check value and this line's record: each check covers the whole
// file up to its line, so any edit shows at the first line it touches.
uint64_t chain(uint64_t previous, const std::string& text) {
  // Mixing in the previous value gives the same record another check value after a different line.
  // The first line of a file starts from 0.
  uint64_t h = 0xcbf29ce484222325ull ^ previous;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string hex(uint64_t v) {
  // Room for sixteen digits and the closing zero byte. Leading zeros keep the width fixed, which
  // readText's length test relies on.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// ---- records to JSON and back ----

const char* const kInputKinds[] = {"down", "move", "up", "key down", "key up", "axes", "scroll", "stick"};

json vec(eng::Vec3 v, int n) {
  json a = json::array({v.x, v.y});
  if (n == 3) a.push_back(v.z);
  return a;
}

bool readVec(const json& j, int n, eng::Vec3& out) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
  float f[3] = {0, 0, 0};
  // With n == 2 the third number stays 0, so a two-part vector comes back with z = 0.
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    double d = j[i].get<double>();
    // The bound lies just under the largest float, so the cast below cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
    f[i] = static_cast<float>(d);
  }
  out = eng::Vec3(f[0], f[1], f[2]);
  return true;
}

json inputJson(const FedInput& e) {
  // The kind is the index into the name table, and readInput turns the index back into a kind, so
  // the table's order must follow the enum's.
  json j = {{"k", kInputKinds[e.kind]}};
  switch (e.kind) {
    case FedInput::PDown:
    case FedInput::PMove:
    case FedInput::PUp:
      j["id"] = e.id;
      j["at"] = vec(eng::Vec3(e.v.x, e.v.y, 0), 2);
      break;
    case FedInput::KDown:
    case FedInput::KUp:
      j["key"] = e.key;
      break;
    // Axes, scroll and stick carry nothing but a vector.
    default:
      j["v"] = vec(eng::Vec3(e.v.x, e.v.y, 0), 2);
  }
  return j;
}

bool readInput(const json& j, FedInput& out) {
  if (!j.is_object() || !j.contains("k") || !j["k"].is_string()) return false;
  const std::string k = j["k"];
  // Stays -1 when no name in the table matches, which refuses the record.
  int kind = -1;
  for (int i = 0; i < 8; ++i)
    if (k == kInputKinds[i]) kind = i;
  if (kind < 0) return false;
  out.kind = static_cast<FedInput::Kind>(kind);
  eng::Vec3 v;
  switch (out.kind) {
    case FedInput::PDown:
    case FedInput::PMove:
    case FedInput::PUp:
      if (!j.contains("id") || !j["id"].is_number_integer() || !j.contains("at") || !readVec(j["at"], 2, v)) return false;
      out.id = j["id"].get<int>();
      break;
    case FedInput::KDown:
    case FedInput::KUp:
      if (!j.contains("key") || !j["key"].is_string()) return false;
      out.key = j["key"];
      // Key events have no vector, so they leave before out.v is set from v.
      return true;
    default:
      if (!j.contains("v") || !readVec(j["v"], 2, v)) return false;
  }
  out.v = eng::Vec2(v.x, v.y);
  return true;
}

// The record's single key names the kind. For a press, v.x is the down flag: a button with v.x = 1
// becomes {"press": name}, with v.x = 0 {"release": name}.
json actionJson(const Action& a) {
  switch (a.kind) {
    case Action::Step: return {{"step", a.line}};
    case Action::Stick: return {{"stick", vec(a.v, 2)}};
    case Action::Look: return {{"look", vec(a.v, 2)}};
    case Action::Move: return {{"move", vec(a.v, 3)}};
    case Action::Press: return {{a.v.x != 0 ? "press" : "release", a.line}};
  }
  return {};
}

bool readAction(const json& j, Action& out) {
  // Exactly one key is accepted, so a record that names two actions is refused instead of one
  // being picked by the order of the tests below.
  if (!j.is_object() || j.size() != 1) return false;
  if (j.contains("step")) {
    if (!j["step"].is_string()) return false;
    out.kind = Action::Step;
    out.line = j["step"];
    return true;
  }
  // The comma sets the kind first, then returns whether the vector could be read.
  if (j.contains("stick")) return out.kind = Action::Stick, readVec(j["stick"], 2, out.v);
  if (j.contains("look")) return out.kind = Action::Look, readVec(j["look"], 2, out.v);
  if (j.contains("move")) return out.kind = Action::Move, readVec(j["move"], 3, out.v);
  for (const char* how : {"press", "release"})
    if (j.contains(how)) {
      if (!j[how].is_string()) return false;
      out.kind = Action::Press;
      out.line = j[how];
      // Turns the key back into the down flag that actionJson read from v.x.
      out.v = eng::Vec3(std::string(how) == "press" ? 1.0f : 0.0f, 0, 0);
      return true;
    }
  return false;
}

json checkJson(const Check& c) {
  json j = json::object();
  // An absent object is written by leaving its key out, and readCheck then leaves the optional
  // empty. Absent and at the origin therefore stay different states.
  if (c.player) j["player"] = vec(*c.player, 3);
  if (c.enemy) j["gloomling"] = vec(*c.enemy, 3);
  if (!c.events.empty()) j["events"] = c.events;
  return j;
}

bool readCheck(const json& j, Check& out) {
  if (!j.is_object()) return false;
  eng::Vec3 v;
  if (j.contains("player")) {
    if (!readVec(j["player"], 3, v)) return false;
    out.player = v;
  }
  if (j.contains("gloomling")) {
    if (!readVec(j["gloomling"], 3, v)) return false;
    out.enemy = v;
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return false;
    for (const json& e : j["events"]) {
      if (!e.is_string()) return false;
      out.events.push_back(e);
    }
  }
  return true;
}

template <typename T, typename F>
bool readList(const json& j, const char* key, std::vector<T>& out, F read) {
  // A missing key reads as an empty list, because the writer leaves empty lists out. A key that is
  // there must hold an array.
  if (!j.contains(key)) return true;
  if (!j[key].is_array()) return false;
  for (const json& e : j[key]) {
    T t;
    if (!read(e, t)) return false;
    out.push_back(std::move(t));
  }
  return true;
}

json storeJson(const std::vector<StoredValue>& values) {
  json a = json::array();
  for (const StoredValue& v : values) {
    // The name of the value's key carries its type, so readStore can give the store back an int as
    // an int and a float as a float.
    if (v.kind == StoredValue::Int) a.push_back({{"key", v.key}, {"int", v.i}});
    else if (v.kind == StoredValue::Float) a.push_back({{"key", v.key}, {"float", v.f}});
    else a.push_back({{"key", v.key}, {"string", v.s}});
  }
  return a;
}

bool readStore(const json& a, std::vector<StoredValue>& out) {
  if (!a.is_array()) return false;
  for (const json& e : a) {
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) return false;
    StoredValue v;
    v.key = e["key"];
    if (e.contains("int") && e["int"].is_number_integer()) {
      const int64_t i = e["int"].get<int64_t>();
      // The range is tested on the 64-bit number, before narrowing: 2147483648 is refused here and
      // does not wrap to a negative int.
      if (i < INT32_MIN || i > INT32_MAX) return false;
      v.kind = StoredValue::Int;
      v.i = static_cast<int32_t>(i);
    } else if (e.contains("float") && e["float"].is_number()) {
      const double d = e["float"].get<double>();
      if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;  // not a float the store could hold
      v.kind = StoredValue::Float;
      v.f = static_cast<float>(d);
    } else if (e.contains("string") && e["string"].is_string()) {
      v.kind = StoredValue::String;
      v.s = e["string"];
    } else {
      return false;
    }
    out.push_back(std::move(v));
  }
  return true;
}

// ---- where things stand ----

Check checkNow(eng::World& w, std::vector<std::string>& events) {
  Check c;
  // An object that is not found leaves its optional empty, which counts as a state of its own when
  // checks are compared.
  if (eng::GameObject* p = w.findWithTag("Player")) c.player = p->transform().position();
  if (eng::GameObject* e = w.findWithTag("Enemy")) c.enemy = e->transform().position();
  // Takes the events gathered since the last check and leaves the caller's list empty, so an event
  // is reported in one check and not again in the next.
  c.events.swap(events);
  return c;
}

// Collects the names of design events for as long as it lives. The listener holds `this`, so a
// copy would have an unfed list and remove the same listener a second time; copying is deleted for
// that reason.
struct EventTap {
  std::vector<std::string> events;
  int id;
  // `events` is declared before `id`, so the list exists before the listener that fills it is
  // registered.
  EventTap() : id(eng::automation::addDesignEventListener([this](std::string_view n) { events.emplace_back(n); })) {}
  ~EventTap() { eng::automation::removeDesignEventListener(id); }
  EventTap(const EventTap&) = delete;
  EventTap& operator=(const EventTap&) = delete;
};

std::string vecText(const std::optional<eng::Vec3>& v) {
  if (!v) return "absent";
  char buf[96];
  // Nine significant digits tell any two different floats apart, so two positions that differ in
  // the last bit do not print alike.
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", static_cast<double>(v->x), static_cast<double>(v->y),
                static_cast<double>(v->z));
  return buf;
}

std::string eventsText(const std::vector<std::string>& e) {
  if (e.empty()) return "none";
  std::string out;
  for (const auto& n : e) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// How `seen` differs from `recorded`, or empty.
std::string difference(const Check& recorded, const Check& seen) {
  // Positions are compared with Vec3's own operator and no tolerance is added here. The parts are
  // joined with "; ", so a frame that differs in several ways reports all of them.
  std::string out;
  if (recorded.player != seen.player)
    out += "the player is at " + vecText(seen.player) + ", recorded at " + vecText(recorded.player);
  if (recorded.enemy != seen.enemy)
    out += std::string(out.empty() ? "" : "; ") + "Gloomling is at " + vecText(seen.enemy) + ", recorded at " +
           vecText(recorded.enemy);
  if (recorded.events != seen.events)
    out += std::string(out.empty() ? "" : "; ") + "the design events were " + eventsText(seen.events) +
           ", recorded " + eventsText(recorded.events);
  return out;
}

// The recorder now taking notes, or null. It lets movePlayer reach the recorder without being
// handed it.
Recorder* gActive = nullptr;

}  // namespace

std::string describe(const Check& c) {
  return "the player at " + vecText(c.player) + ", Gloomling at " + vecText(c.enemy);
}

std::string ReadResult::message() const {
  if (ok) return "";
  // A frame of -1 means the reading stopped in the header or the start record.
  return reason + (frame >= 0 ? " (reading stopped at frame " + std::to_string(frame) + ")"
                              : " (reading stopped before the first frame)");
}

// Writes a recording line by line, each closed by its check value; a recorder streams its frames
// through one as they end, so that a long session is not held in memory.
class LineWriter {
 public:
  // Only a reference to the stream is kept, so the stream must outlive the writer.
  explicit LineWriter(std::ostream& out) : out_(out) {}
  void line(const json& j) {
    const std::string text = j.dump();
    // The check value covers the JSON text without the tab and line end, and is carried into the
    // next line. Lines must therefore be written in file order through one writer.
    h_ = chain(h_, text);
    out_ << text << '\t' << hex(h_) << '\n';
  }
  void header(const Recording& r) {
    line({{kMagic, r.format}, {"build", r.build}, {"frame seconds", kFrameSeconds}});
    // The seed is kept as decimal text, which readText parses whole into 64 bits. The fields below
    // are written only when set; the reader's defaults stand for the missing ones.
    json start = {{"seed", std::to_string(r.start.seed)}, {"store", storeJson(r.start.store)}};
    if (!r.start.scene.empty()) start["scene"] = r.start.scene;
    if (r.start.level > 0) start["level"] = r.start.level;
    if (!r.start.scenario.empty()) start["scenario"] = r.start.scenario;
    if (!r.start.videos.empty()) start["videos"] = r.start.videos;
    line({{"start", start}});
  }
  // The index is written too, so that the reader can tell a frame that is out of its place.
  void frame(const Frame& f, size_t index) {
    json j = {{"frame", index}, {"at", checkJson(f.at)}};
    if (!f.actions.empty()) {
      j["do"] = json::array();
      for (const Action& a : f.actions) j["do"].push_back(actionJson(a));
    }
    if (!f.input.empty()) {
      j["input"] = json::array();
      for (const FedInput& e : f.input) j["input"].push_back(inputJson(e));
    }
    line(j);
  }
  // The frame count is passed in because a streaming recorder keeps no frames in `r` to count.
  void end(const Recording& r, size_t frames) {
    json end = {{"frames", frames}, {"at", checkJson(r.end)}};
    if (!r.endActions.empty()) {
      end["do"] = json::array();
      for (const Action& a : r.endActions) end["do"].push_back(actionJson(a));
    }
    line({{"end", end}});
  }

 private:
  std::ostream& out_;
  uint64_t h_ = 0;
};

std::string toText(const Recording& r) {
  std::ostringstream out;
  LineWriter w(out);
  w.header(r);
  for (size_t i = 0; i < r.frames.size(); ++i) w.frame(r.frames[i], i);
  w.end(r, r.frames.size());
  return out.str();
}

namespace {
// Declared ahead because fromText, which wraps it, comes before its definition.
ReadResult readText(const std::string& text, Recording& out);
}

ReadResult fromText(const std::string& text, Recording& out) {
  // A record of the wrong shape whose check value was made anew is refused, never thrown at the caller.
  try {
    // An ordinary refusal returns through here and can leave the records read so far in `out`, so
    // callers must look at `ok` before using it.
    return readText(text, out);
  } catch (const json::exception& e) {
    // Reached when a field has the wrong type, such as a start record with "level": "2": value()
    // throws on the string. The half-read recording is dropped.
    out = Recording{};
    ReadResult r;
    r.reason = std::string("a record is malformed: ") + e.what();
    return r;
  }
}

namespace {
ReadResult readText(const std::string& text, Recording& out) {
  out = Recording{};
  ReadResult res;
  // Fills in the reason and the frame for an early return; `ok` is set at the very end, once all
  // tests have passed.
  auto refuse = [&](std::string why, int frame) {
    res.reason = std::move(why);
    res.frame = frame;
    return res;
  };
  std::vector<std::string> lines;
  size_t pos = 0;
  // "a\nb" gives the lines "a" and "b" with cut set; "a\n" gives the one line "a" and leaves it
  // unset.
  bool cut = false;  // the last line has no line end: the file stops inside it
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(pos));
      cut = true;
      break;
    }
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  if (lines.empty()) return refuse("the file is empty, not a replay", -1);

  // Line n (0: header, 1: start, then frames) is frame n - 2.
  uint64_t h = 0;
  // Checks and parses line n. The running value h moves on with each call, so lines must be asked
  // for once each and in order from 0.
  auto recordOf = [&](size_t n, json& j, std::string& why) {
    const std::string& l = lines[n];
    // The last tab is the separator: JSON text escapes tabs inside strings, so the record itself
    // holds none.
    const size_t tab = l.rfind('\t');
    if (tab == std::string::npos || l.size() - tab - 1 != 16) {
      why = "its check value is missing";
      return false;
    }
    const std::string body = l.substr(0, tab);
    h = chain(h, body);
    if (l.substr(tab + 1) != hex(h)) {
      why = "its check value does not match";
      return false;
    }
    // Parsing without exceptions gives a discarded value on bad text, which is tested next.
    j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      why = "it is not a JSON record";
      return false;
    }
    return true;
  };
  auto where = [](size_t n) -> std::string {
    return n == 0 ? "the header" : n == 1 ? "the start record" : "frame " + std::to_string(n - 2);
  };

  json j;
  std::string why;
  // The header first, so that a file of another format or build is named as such.
  if (!recordOf(0, j, why) || !j.contains(kMagic)) {
    if (lines[0].find(kMagic) == std::string::npos) return refuse("this is not a replay file", -1);
    return refuse("the header is damaged: " + why, -1);
  }
  if (!j[kMagic].is_number_integer()) return refuse("the header's format version is not a number", -1);
  out.format = j[kMagic].get<int>();
  out.build = j.value("build", "");
  // The format is judged before the build and before any later line, since the meaning of those
  // lines depends on it.
  if (out.format != kFormatVersion)
    return refuse("the replay is of format version " + std::to_string(out.format) + ", this build (" +
                      buildVersion() + ") plays format version " + std::to_string(kFormatVersion),
                  -1);
  if (out.build != buildVersion())
    return refuse("the replay was recorded by build " + out.build + "; this is build " + buildVersion() +
                      ", which would not play it the same",
                  -1);
  size_t expectedFrames = 0;

  bool ended = false;
  for (size_t n = 1; n < lines.size(); ++n) {
    const int frame = n >= 2 ? static_cast<int>(n - 2) : -1;
    if (ended) return refuse("there is more after the end record", static_cast<int>(out.frames.size()));
    // Tested before the check value, so that a truncated file is reported as ending early and not
    // as altered. A last line that lacks just its line end is refused as well.
    if (cut && n + 1 == lines.size()) return refuse("the file ends early, inside " + where(n), frame);
    if (!recordOf(n, j, why)) {
      return refuse("the file was altered or damaged: " + where(n) + " does not read (" + why + ")", frame);
    }
    if (n == 1) {
      if (!j.contains("start") || !j["start"].is_object()) return refuse("the start record is missing", -1);
      const json& s = j["start"];
      uint64_t seed = 0;
      const std::string seedText = s.contains("seed") && s["seed"].is_string() ? s["seed"].get<std::string>() : "";
      const auto [end, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
      // The number must use up the whole text: "12a" parses as 12 but stops at the "a", and is
      // refused.
      if (seedText.empty() || ec != std::errc() || end != seedText.data() + seedText.size())
        return refuse("the start record has no seed", -1);
      out.start.seed = seed;
      out.start.scene = s.value("scene", "");
      out.start.level = s.value("level", 0);
      out.start.scenario = s.value("scenario", "");
      out.start.videos = s.value("videos", "");
      // The empty string is allowed: it is what value() gives when the writer left the field out.
      if (out.start.videos != "" && out.start.videos != "scripted" && out.start.videos != "card")
        return refuse("the start record names no known way of showing videos", -1);
      if (!s.contains("store") || !readStore(s["store"], out.start.store))
        return refuse("the start record's store snapshot is malformed", -1);
      continue;
    }
    if (j.contains("end")) {
      const json& e = j["end"];
      if (!e.is_object() || !e.contains("frames") || !e["frames"].is_number_unsigned() ||
          !readCheck(e.value("at", json::object()), out.end) || !readList(e, "do", out.endActions, readAction))
        return refuse("the end record is malformed", frame);
      expectedFrames = e["frames"].get<size_t>();
      ended = true;
      continue;
    }
    Frame f;
    // The index must equal the line's place in the file, so a frame that is missing, doubled or
    // moved is refused.
    if (!j.contains("frame") || j["frame"] != frame) return refuse(where(n) + " is out of order", frame);
    if (!readCheck(j.value("at", json::object()), f.at) || !readList(j, "do", f.actions, readAction) ||
        !readList(j, "input", f.input, readInput))
      return refuse(where(n) + " is malformed", frame);
    out.frames.push_back(std::move(f));
  }
  // Without an end record the last frames may be lost, as when the recording run was killed, so
  // the file is refused even if all its lines read well.
  if (!ended) {
    return refuse("the file ends early: the end record is missing after frame " +
                      std::to_string(static_cast<int>(out.frames.size()) - 1),
                  static_cast<int>(out.frames.size()));
  }
  // A second guard on completeness: the count written at the end must agree with the frames read.
  if (out.frames.size() != expectedFrames)
    return refuse("the file holds " + std::to_string(out.frames.size()) + " frames, its end record says " +
                      std::to_string(expectedFrames),
                  static_cast<int>(out.frames.size()));
  res.ok = true;
  return res;
}
}  // namespace

ReadResult readFile(const std::string& path, Recording& out) {
  std::error_code ec;
  std::ifstream f(path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, so it is asked about separately
  // and gets its own message.
  if (!f || std::filesystem::is_directory(path, ec)) {
    ReadResult r;
    r.reason = std::filesystem::is_directory(path, ec) ? "it is a directory, not a replay file" : "cannot read the file";
    return r;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return fromText(ss.str(), out);
}

bool writeFile(const std::string& path, const Recording& r, std::string& error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot write the replay file " + path;
    return false;
  }
  f << toText(r);
  // Closing flushes what is still buffered, so a full disk may show only now. The state is tested
  // after the close for that reason.
  f.close();
  if (!f) {
    error = "the replay file " + path + " could not be written whole";
    return false;
  }
  return true;
}

std::vector<StoredValue> snapshotOf(const eng::PreferenceStore& store) {
  std::vector<StoredValue> out;
  for (const std::string& key : store.keys()) {
    StoredValue v;
    v.key = key;
    // The dereference relies on each key that keys() lists having a kind.
    switch (*store.kindOf(key)) {
      case eng::PreferenceStore::Kind::Int:
        v.kind = StoredValue::Int;
        v.i = store.getInt(key);
        break;
      case eng::PreferenceStore::Kind::Float:
        v.kind = StoredValue::Float;
        v.f = store.getFloat(key);
        break;
      case eng::PreferenceStore::Kind::String:
        v.kind = StoredValue::String;
        v.s = store.getString(key);
        break;
    }
    out.push_back(std::move(v));
  }
  return out;
}

void restore(eng::PreferenceStore& store, const std::vector<StoredValue>& values) {
  // Emptied first, so that a key the snapshot does not hold cannot linger and change the run.
  store.deleteAll();
  for (const StoredValue& v : values) {
    if (v.kind == StoredValue::Int) store.setInt(v.key, v.i);
    else if (v.kind == StoredValue::Float) store.setFloat(v.key, v.f);
    else store.setString(v.key, v.s);
  }
  store.save();
}

// ---- recording ----

struct Recorder::Impl {
  eng::World& world;
  Recording rec;
  std::optional<LineWriter> out;  // streaming: each frame is written as it ends, and not kept
  // Counted apart from rec.frames, which stays empty while streaming.
  size_t frames = 0;
  // The world's frame count when recording began. If that was 10, the first hook call sees 11, and
  // 11 - 10 - 1 gives index 0.
  uint64_t firstFrame;
  EventTap events;
  // Actions noted since the last frame closed. They go into the next frame, or into the end record
  // if no frame follows.
  std::vector<Action> pending;
  using Drive = std::function<bool(eng::World&, eng::Vec2, std::string&)>;
  // The drivers as they were before wrapping, put back by finish.
  Drive stick, look;
  // What the recording has the stick and the look pad held at by code (nullopt: not held by code).
  std::optional<eng::Vec2> held[2];
  // Set by the first finish, so that hooks are undone and the end record is written once.
  bool done = false;
  Impl(eng::World& w, Start s) : world(w), firstFrame(w.time().frameCount()) {
    rec.build = buildVersion();
    rec.start = std::move(s);
  }
};

Recorder::Recorder(eng::World& world, Start start, std::ostream* out) : impl_(new Impl(world, std::move(start))) {
  // From here on movePlayer reports to this recorder, in place of an earlier one still active.
  gActive = this;
  if (out) {
    impl_->out.emplace(*out);
    // The header and start record go out at once, so the start must be complete when the recorder
    // is made.
    impl_->out->header(impl_->rec);
  }
  // The scripted stick and look pad hold their value between frames: each change is kept.
  auto& d = eng::automation::drivers();
  impl_->stick = d.stick;
  impl_->look = d.look;
  auto wrap = [this](Impl::Drive inner, Action::Kind kind) -> Impl::Drive {
    // A missing driver stays missing, so code that tests for one still finds none while recording.
    if (!inner) return {};
    return [this, inner, kind](eng::World& w, eng::Vec2 v, std::string& error) {
      // Noted before the call, so an attempt that fails is kept too; playback repeats it and logs
      // a warning.
      noteAction({kind, "", eng::Vec3(v.x, v.y, 0)});
      const bool ok = inner(w, v, error);
      // Remembers the value just set, so that sampleHeld does not find it changed at the next
      // frame and note it a second time.
      noteHeld(kind);
      return ok;
    };
  };
  d.stick = wrap(impl_->stick, Action::Stick);
  d.look = wrap(impl_->look, Action::Look);
#ifdef GLOOM_HAVE_UI
  eng::inputOf(world).state().setDirectPressHook([this](const std::string& object, bool down) {
    noteAction({Action::Press, object, eng::Vec3(down ? 1.0f : 0.0f, 0, 0)});
  });
  eng::inputOf(world).state().setFrameHook([this](std::vector<FedInput>& fed) {
    Impl& m = *impl_;
    const uint64_t index = m.world.time().frameCount() - m.firstFrame - 1;
    // Streams the frame or stores it, then counts it. The count is raised last because it is also
    // the index written with the frame.
    auto keep = [&m](Frame&& f) {
      if (m.out) m.out->frame(f, m.frames);
      else m.rec.frames.push_back(std::move(f));
      ++m.frames;
    };
    while (m.frames < index) keep(Frame{});  // not expected: every frame has input
    // The window's keyboard, mouse and gamepad hold the on-screen stick and look pad by code, as
    // a script does, without passing through the fed input: what they did since the last frame
    // is kept as the scripted stick's changes are.
    sampleHeld(Action::Stick);
    sampleHeld(Action::Look);
    Frame f;
    // Takes the sampled stick and look changes along with the queued actions, and leaves the queue
    // empty for the next frame.
    f.actions.swap(m.pending);
    f.input = fed;
    // The state is read inside the input hook, the same point of the step at which play reads it,
    // so the two can be compared.
    f.at = checkNow(m.world, m.events.events);
    keep(std::move(f));
    // Playback steps every frame by kFrameSeconds, so a frame of another length could not be
    // repeated and is counted. Comparing as floats ignores differences below float precision.
    if (static_cast<float>(m.world.time().unscaledDeltaTime()) != static_cast<float>(kFrameSeconds)) ++uneven_;
  });
#endif
}

#ifdef GLOOM_HAVE_UI
namespace {
// The stick or look pad the scripted drivers move: the first of its kind.
eng::Joystick* joystickOf(eng::World& w, Action::Kind kind) {
  const auto want = kind == Action::Stick ? eng::JoystickKind::Stick : eng::JoystickKind::LookPad;
  for (eng::Joystick* j : w.findObjectsOfType<eng::Joystick>(false))
    if (j->kind == want) return j;
  return nullptr;
}
std::optional<eng::Vec2> heldByCode(eng::World& w, Action::Kind kind) {
  eng::Joystick* j = joystickOf(w, kind);
  // A stick held by a real pointer gives nullopt here: that pointer's events are already in the
  // fed input, and noting the stick as well would record it twice.
  if (!j || j->finger() != eng::Joystick::kSimulatedFinger) return std::nullopt;
  return j->value();
}
}  // namespace
#endif

void Recorder::noteHeld(Action::Kind kind) {
#ifdef GLOOM_HAVE_UI
  impl_->held[kind == Action::Stick ? 0 : 1] = heldByCode(impl_->world, kind);
#else
  (void)kind;
#endif
}

void Recorder::sampleHeld(Action::Kind kind) {
#ifdef GLOOM_HAVE_UI
  std::optional<eng::Vec2>& last = impl_->held[kind == Action::Stick ? 0 : 1];
  // Say a key pushes the stick to (0, 1) between two frames: nullopt becomes (0, 1) and that
  // action is noted. At the next frame the value is equal and nothing is noted.
  const std::optional<eng::Vec2> now = heldByCode(impl_->world, kind);
  if (now == last) return;
  // Letting go is recorded as (0, 0), while `last` below keeps the nullopt, so a real hold at (0,
  // 0) still counts as a change.
  const eng::Vec2 v = now.value_or(eng::Vec2(0, 0));
  noteAction({kind, "", eng::Vec3(v.x, v.y, 0)});
  last = now;
#else
  (void)kind;
#endif
}

Recorder::~Recorder() {
  // finish reads the world and may write to the stream, so both must outlive the recorder.
  if (!impl_->done) finish();
  delete impl_;
}

Recorder* Recorder::active() { return gActive; }
size_t Recorder::frames() const { return impl_->frames; }

void Recorder::noteStep(const std::string& line) { noteAction({Action::Step, line, {}}); }
// Only queues the action; the frame hook or finish decides which record it belongs to.
void Recorder::noteAction(Action a) { impl_->pending.push_back(std::move(a)); }

// Ends the recording on the first call; later calls return the same result. When streaming, the
// returned recording has no frames, so their number must come from frames().
Recording Recorder::finish() {
  Impl& m = *impl_;
  if (!m.done) {
    m.done = true;
    // A recorder made later may have taken the place already, and must not be switched off by this
    // one.
    if (gActive == this) gActive = nullptr;
    auto& d = eng::automation::drivers();
    d.stick = m.stick;
    d.look = m.look;
#ifdef GLOOM_HAVE_UI
    // Both hooks hold `this`, so they have to go before the recorder does.
    eng::inputOf(m.world).state().setFrameHook({});
    eng::inputOf(m.world).state().setDirectPressHook({});
#endif
    m.rec.endActions.swap(m.pending);
    // The last check is taken after the final actions, as play does before it compares the end.
    m.rec.end = checkNow(m.world, m.events.events);
    if (m.out) m.out->end(m.rec, m.frames);
  }
  return m.rec;
}

bool recordedAsLine(const std::string& command) {
  // Steps that act at once between frames. The stick and look pad (held over frames), walks
  // (recorded as moves), controls (fed input) and waits and expectations (which only watch) are not.
  static const std::set<std::string> acting = {"scene",    "level",       "pref int", "pref float",  "pref string",
                                               "pref delete", "pref clear", "tap",      "interact",    "ad finish",
                                               "ad close", "call",        "teleport", "set",         "set static",
                                               "activate", "deactivate",  "quit"};
  // The match is on the whole command: "set static" needs its own entry beside "set".
  return acting.count(command) > 0;
}

void movePlayer(eng::GameObject& player, eng::Vec3 delta) {
  // What is kept is the move asked for, not where it led. Playback asks for the same move and lets
  // the mover work out collisions again, so a changed wall shows up as a different position.
  if (gActive) gActive->noteAction({Action::Move, "", delta});
#ifdef GLOOM_HAVE_NAV
  if (auto* mover = player.getComponent<eng::CharacterMover>()) {
    mover->move(delta);
    return;
  }
#endif
  // Without a character mover the position is shifted directly, with no collision test here.
  player.transform().setPosition(player.transform().position() + delta);
}

// ---- playback ----

namespace {
// An on-screen button pressed and let go as the window's keys press it: no pointer, a finger id of
// its own, the press, then on letting go the release and the tap, to the button that was pressed.
class KeyPresses {
 public:
  bool apply(eng::World& w, const std::string& name, bool down, std::string& error) {
#ifdef GLOOM_HAVE_UI
    (void)error;
    eng::Ref<eng::GameObject>& held = held_[name];
    if (down) {
      // A second press while the button is held does nothing, so onPress runs once per hold.
      if (held) return true;
      eng::GameObject* g = w.find(name);
      if (!g) return true;  // as with the key: nothing of that name to press
      held = eng::Ref<eng::GameObject>(g);
      each(*g, [&](eng::PointerReceiver& r, const eng::PointerInfo& d) { r.onPress(d); });
      return true;
    }
    // A release without a press, for instance after a press that found no button, is passed over.
    if (!held) return true;
    // The pointer is taken before the reference is emptied. Emptying it ahead of the handlers
    // means a new press of that name counts as fresh.
    eng::GameObject* g = held.get();
    held.reset();
    // A button hidden or switched off since the press gets neither the release nor the tap.
    if (g->activeInHierarchy()) {
      each(*g, [&](eng::PointerReceiver& r, const eng::PointerInfo& d) { r.onRelease(d); });
      each(*g, [&](eng::PointerReceiver& r, const eng::PointerInfo& d) { r.onTap(d); });
    }
    return true;
#else
    (void)w, (void)name, (void)down;
    error = "this build has no on-screen buttons";
    return false;
#endif
  }

 private:
#ifdef GLOOM_HAVE_UI
  template <class F>
  static void each(eng::GameObject& g, F&& fn) {
    eng::PointerInfo d;
    // One below the finger of the scripted stick, so that a receiver can tell the two apart.
    d.finger = eng::Joystick::kSimulatedFinger - 1;
    d.pressed = &g;
    d.hit = &g;
    // The receivers are gathered before any is called, so a handler that adds a component does not
    // disturb the loop over the component list.
    std::vector<eng::PointerReceiver*> rs;
    for (const auto& c : g.components())
      if (c->isActiveAndEnabled())
        if (auto* r = dynamic_cast<eng::PointerReceiver*>(c.get())) rs.push_back(r);
    for (eng::PointerReceiver* r : rs) fn(*r, d);
  }
  // Keyed by name but holding the object found at the press, so the release does not search by
  // name again.
  std::map<std::string, eng::Ref<eng::GameObject>> held_;
#endif
};
}  // namespace

// Kept apart from play so that the store can be filled before the world and its systems are made.
// The seed is not set here; the caller does that.
void prepare(const Recording& r, eng::PreferenceStore& prefs) {
  restore(prefs, r.start.store);
}

// Plays the recording until a frame differs, the game quits, the window closes or a signal
// arrives. `matched` is set only on the last path, after every frame and the end have agreed; each
// other return leaves its reason in `error`.
PlayResult play(const Recording& r, eng::World& world, eng::PreferenceStore& prefs,
                const std::function<bool(double)>& stepFrame,
                const std::function<void(int, const Check&)>& onFrame,
                const std::function<bool(std::string&)>& begin) {
  PlayResult out;
  EventTap events;
  // Taken before `begin` opens the scene, so frames are counted by the same formula as in the
  // recorder.
  const uint64_t firstFrame = world.time().frameCount();
  int entered = -1;  // the frame whose input was last swapped in
  // Keeps the first difference only; what follows from it would hide the cause.
  auto diverged = [&](int frame, const std::string& how) {
    if (out.error.empty()) out.error = "frame " + std::to_string(frame) + " went differently: " + how;
  };
#ifdef GLOOM_HAVE_UI
  eng::InputState& input = eng::inputOf(world).state();
  input.setFrameHook([&](std::vector<FedInput>& fed) {
    const uint64_t index = world.time().frameCount() - firstFrame - 1;
    // A frame stepped past the end of the recording gets no input at all, and live devices are
    // kept out of it as well.
    if (index >= r.frames.size()) {
      fed.clear();
      return;
    }
    const Frame& f = r.frames[index];
    entered = static_cast<int>(index);
    const Check seen = checkNow(world, events.events);
    // Reported before the comparison, so that a caller writing down what was seen also gets the
    // frame that differs.
    if (onFrame) onFrame(entered, seen);
    if (const std::string d = difference(f.at, seen); !d.empty()) diverged(entered, d);
    // Live devices and game code change nothing: the frame gets what was fed when it was recorded.
    fed = f.input;
  });
  // The hook refers to locals of this call, so it must be removed on every way out, early returns
  // included.
  struct Unhook {
    eng::InputState& in;
    ~Unhook() { in.setFrameHook({}); }
  } unhook{input};
#endif
  // The scene or level opens once the hooks are in, as it did under the recorder: the input system
  // is made first and keeps its place among the systems.
  if (begin && !begin(out.error)) return out;
  KeyPresses keys;
  auto apply = [&](const std::vector<Action>& actions, int frame) {
    auto& d = eng::automation::drivers();
    for (const Action& a : actions) {
      std::string err;
      bool ok = true;
      switch (a.kind) {
        case Action::Step:
          // The recorded script line is run again as text, by the same parser and steps that a
          // scenario uses.
          ok = runStepLine(a.line, world, prefs, err);
          if (!ok) err = "\"" + a.line + "\": " + err;
          break;
        case Action::Stick:
        case Action::Look: {
          auto& fn = a.kind == Action::Stick ? d.stick : d.look;
          ok = fn && fn(world, eng::Vec2(a.v.x, a.v.y), err);
          // Without a driver `ok` is already false and nothing has filled `err`, so the text is
          // set here.
          if (!fn) err = "this build has no on-screen stick";
          break;
        }
        case Action::Move:
          if (eng::GameObject* p = world.findWithTag("Player")) movePlayer(*p, a.v);
          else ok = false, err = "a walk's move finds no player";
          break;
        case Action::Press:
          ok = keys.apply(world, a.line, a.v.x != 0, err);
          break;
      }
      // A step that failed when it was recorded fails again; what it changed shows in the checks.
      if (!ok) eng::log::warning("replay frame " + std::to_string(frame) + ": " + err);
    }
  };
  // Each round keeps the recorder's order: the actions noted before a frame, then the step, in
  // which the hook swaps in the input and checks the state.
  for (size_t i = 0; i < r.frames.size(); ++i) {
    if (eng::quitSignalReceived()) {
      out.error = "stopped by a termination signal at frame " + std::to_string(i);
      return out;
    }
    apply(r.frames[i].actions, static_cast<int>(i));
    // The recording has at least this frame left to play, so a quit at this point means the runs
    // have parted.
    if (world.quitRequested()) {
      out.error = "the game quit at frame " + std::to_string(i) + ", the recording goes on to frame " +
                  std::to_string(r.frames.size());
      return out;
    }
    // Without a window the world is stepped directly, and the comma's `true` stands for a window
    // that is still open.
    const bool more = stepFrame ? stepFrame(kFrameSeconds) : (world.step(kFrameSeconds), true);
    out.framesPlayed = static_cast<int>(i) + 1;
#ifdef GLOOM_HAVE_UI
    // Catches a step in which the input hook did not run for this frame, or ran for another one;
    // the state was then not compared.
    if (entered != static_cast<int>(i)) diverged(static_cast<int>(i), "its input was not taken");
#endif
    // Tested before `more`, so a difference is reported even if the window was closed in that same
    // frame. The differing frame counts in framesPlayed.
    if (!out.error.empty()) return out;
    if (!more) {
      out.error = "the window was closed at frame " + std::to_string(i);
      return out;
    }
  }
  // The end takes the number after the last frame: with 300 frames, numbered 0 to 299, it is
  // reported as 300.
  apply(r.endActions, static_cast<int>(r.frames.size()));
  const Check seen = checkNow(world, events.events);
  if (onFrame) onFrame(static_cast<int>(r.frames.size()), seen);
  if (const std::string d = difference(r.end, seen); !d.empty()) {
    out.error = "the end went differently: " + d;
    return out;
  }
  out.matched = true;
  return out;
}

}  // namespace gloom::app::replay
