/*
 * Turns lines of text into steps, runs them against a live game world and counts which ones pass.
 * A line is split into words and matched to a row of one table; the row's check tests the
 * arguments and stores the parsed numbers in the Step, and its run function later reads them back
 * without testing them again, so a script has to go through parseScript before runScript. While
 * Runner steps the world, it gathers log lines and design events for the expectations to search. A
 * failed step is counted and the run goes on, unless its row returns false or the window closes.
 * runStepLine takes the same road for a single line.
 */
#include "app/scenario.h"
#include "app/replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/arguments.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/quit_signal.h"
#include "engine/core/reflect.h"
#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/prefs/preference_store.h"

#ifdef GLOOM_HAVE_AUDIO
#include "engine/audio/audio_system.h"
#endif
#ifdef GLOOM_HAVE_ANIMATION
#include "engine/animation/animator.h"
#endif

namespace gloom::app {

using nlohmann::json;

// Makes text fit for a log line: tabs become \t, other control bytes and stray high bytes become
// \x and two hex digits, and well-formed UTF-8 is kept. The bytes C3 A9 pass as one letter, while
// C3 28 gives \xC3 followed by an ordinary "(". The output holds nothing that would be escaped
// again, so passing a text through twice changes nothing.
std::string printable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // Writes the high four bits, then the low four: 0x1B gives index 1 and index 11, so \x1B.
  auto hex = [&](unsigned char c) {
    static const char* digits = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
  };
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) {
        if (c == '\t') out += "\\t";
        else hex(c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // A whole, shortest-form UTF-8 sequence passes as it is; any other byte is shown as a number.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // The length test comes first so that a sequence cut off by the end of the text is not read
    // past it. C0 and C1 got n = 0 above, because they could start just overlong forms of ASCII.
    bool ok = n > 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && n == 3) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      // After E0 a second byte below A0 would be an overlong form, and after ED one from A0 up
      // would be a surrogate (U+D800 to U+DFFF); neither is valid UTF-8.
      ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);
    }
    if (ok && n == 4) {
      auto c1 = static_cast<unsigned char>(s[i + 1]);
      // After F0 a second byte below 90 is overlong, and after F4 one from 90 up would lie above
      // U+10FFFF, the last code point.
      ok = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
    }
    if (ok) {
      out.append(s, i, n);
      i += n;
    } else {
      // One byte is consumed here, not n, so the bytes after a bad lead byte are judged afresh and
      // a good character right behind it is kept.
      hex(c);
      ++i;
    }
  }
  return out;
}

namespace {

// Game time handed to one frame, in seconds. It is fixed and not measured, so "wait 2" means about
// 120 frames however fast the machine runs them.
constexpr double kFrame = 1.0 / 60.0;

// ---- words ------------------------------------------------------------------------------------

bool tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
  // Splits a line into words on spaces, tabs and carriage returns, so files with Windows line ends
  // work too. On an unclosed quote it returns false, and the words found before it stay in out.
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A '#' starts a comment only where a word could begin: "a#b" is one word, and a '#' inside
    // quotes is plain text.
    if (c == '#') break;
    Token t;
    // Columns count from 1. For quoted text the column is that of the opening quote, which
    // jsonValue relies on to find the value in the raw line, quote included.
    t.column = i + 1;
    if (c == '"') {
      // Remembered because the quotes themselves are dropped: a quoted word can't be part of a
      // step's name or stand for a keyword such as within, so texts that look like these can still
      // be given as data.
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

std::string trim(const std::string& s) {
  // For a blank or empty text both searches give npos, so that case has to be caught before the
  // length is worked out.
  size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The text up to a '#' that stands outside JSON strings.
std::string beforeComment(const std::string& s) {
  // Tracks whether the scan is inside a string, so that "#ff0000" in a JSON value is kept whole
  // while a '#' after it cuts the rest away.
  bool inString = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inString) {
      // Skips the escaped character; without this the \" in "a\"#b" would seem to close the string
      // and the '#' would cut it.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '#') {
      return s.substr(0, i);
    }
  }
  return s;
}

// Takes the whole text or nothing: "1.5" passes, "1.5x" stops short of the end, "1e999" is out of
// range and "inf" is parsed but turned away by isfinite. from_chars allows no leading space or
// plus sign, so "+1" fails as well.
bool toFloat(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Same all-or-nothing rule for ints: "7" passes, "7.0" stops at the dot, and 3000000000 is out of
// range for a 32-bit int.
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
// The 0 is just a start value: the step's check has already put the same text through toInt, so
// the second reading succeeds as well.
int whole(const Token& t) {
  int v = 0;
  toInt(t.text, v);
  return v;
}

// The JSON writer gives the shortest digits that read back as the same number, so 0.1 shows as
// "0.1 s" and a round 30 as "30.0 s".
std::string seconds(double s) { return json(s).dump() + " s"; }

// A number as a person writes it: at most two decimals, no trailing zeros, no "-0".
std::string plain(double v) {
  char buf[48];
  // Printing two decimals every time guarantees a '.' in the text of a finite number, so dropping
  // zeros stops there and can't eat into the whole part: 100.00 becomes "100." and then "100",
  // while 2.50 becomes "2.5".
  std::snprintf(buf, sizeof(buf), "%.2f", v);
  std::string t = buf;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and shrinks to "-0", which would look odd in
  // a message.
  return t == "-0" ? "0" : t;
}
std::string plain(eng::Vec3 v) { return "(" + plain(v.x) + ", " + plain(v.y) + ", " + plain(v.z) + ")"; }

// ---- checks shared by the rows ------------------------------------------------------------------

std::string count(const Step& s, size_t lo, size_t hi, const std::string& usage) {
  // The check functions share one convention: an empty string means the arguments fit, anything
  // else is the message to show. The words of the step's name are already gone from args, so lo
  // and hi count the arguments alone.
  if (s.args.size() < lo || s.args.size() > hi) return "expected: " + usage;
  return "";
}

// Indexes args directly, so the caller has to test the number of arguments first.
std::string numberAt(const Step& s, size_t i, const char* what) {
  double x;
  if (!toFloat(s.args[i].text, x)) return std::string(what) + " must be a number, got \"" + s.args[i].text + "\"";
  return "";
}

// Reads what follows the fixed words of an expectation: "within S" (a time limit) and, where the
// step has a tolerance, "within D" for it; a limit written with "s" after the number is always time.
std::string limits(Step& s, size_t at, const char* toleranceUnit = nullptr, double tolerance = 0) {
  // Starts from the row's default tolerance, which a "within" may replace. For "expect position
  // Hero 1 0 2 within 0.2 within 3 s" the scan starts at word 4: 0.2 has no unit and becomes the
  // tolerance, then 3 with its s becomes the time limit.
  s.tolerance = tolerance;
  bool haveTolerance = false;
  auto& a = s.args;
  while (at < a.size()) {
    if (a[at].text != "within" || a[at].quoted || at + 1 >= a.size())
      return "unexpected \"" + a[at].text + "\" (only \"within SECONDS\"" +
             (toleranceUnit ? std::string(" and \"within ") + toleranceUnit + "\"" : std::string()) + " may follow)";
    double v = 0;
    if (!toFloat(a[at + 1].text, v) || v < 0)
      return "\"within\" takes a number" + std::string(toleranceUnit ? "" : " of seconds") + ", got \"" +
             a[at + 1].text + "\"";
    bool unit = at + 2 < a.size() && (a[at + 2].text == "s" || a[at + 2].text == "seconds");
    // A bare number is taken as the tolerance once, and only before a time limit was given. A
    // second bare number therefore falls through to time: "within 0.2 within 3" also means 3
    // seconds.
    if (toleranceUnit && !unit && !haveTolerance && !s.timed) {
      s.tolerance = v;
      haveTolerance = true;
    } else {
      // Steps without a tolerance come straight here too, so for them a second "within" is
      // refused, and so is a second limit with a unit.
      if (s.timed) return "the time limit is given twice";
      s.seconds = v;
      s.timed = true;
    }
    // Moves past "within", the number and the unit if there was one, to where the next "within"
    // has to stand.
    at += unit ? 3 : 2;
  }
  return "";
}

// A duration after "for".
std::string forSeconds(Step& s, size_t at, const std::string& usage) {
  auto& a = s.args;
  // Demands exactly two words from at onwards, so leftovers such as "for 2 3" are refused. The
  // parsed time goes into s.seconds, where the run function picks it up.
  if (a.size() != at + 2 || a[at].text != "for" || a[at].quoted) return "expected: " + usage;
  if (!toFloat(a[at + 1].text, s.seconds) || s.seconds < 0)
    return "\"for\" takes a number of seconds, got \"" + a[at + 1].text + "\"";
  return "";
}

// Requires at least one character on both sides of the first dot. findField splits at that same
// dot, so it can count on getting a component and a field name that are not empty.
std::string dotted(const Step& s, size_t i, const char* form) {
  const std::string& t = s.args[i].text;
  auto dot = t.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == t.size())
    return std::string("name the field as ") + form + ", got \"" + t + "\"";
  return "";
}

// The JSON value that starts at word `at`, with a time limit after it for expectations.
std::string jsonValue(Step& s, size_t at, bool expectation) {
  // Goes back to the raw line because splitting it into words has dropped quotes and broken up
  // values such as [1, 2, 3]. The column is 1-based, hence the minus one.
  std::string text = trim(beforeComment(s.raw.substr(s.args[at].column - 1)));
  // The whole text is tried as JSON first. A string such as "stay within 5" is thus one value, and
  // its last words are not mistaken for a time limit.
  json v = json::parse(text, nullptr, false);
  if (v.is_discarded() && expectation) {
    // "VALUE within S": the limit is the last two words.
    auto sp = text.find_last_of(" \t");
    auto sp2 = sp == std::string::npos ? sp : text.find_last_not_of(" \t", sp);
    auto sp3 = sp2 == std::string::npos ? sp2 : text.find_last_of(" \t", sp2);
    // sp is the gap before the last word, sp2 the end of the word before it and sp3 the gap before
    // that. In "[1, 2] within 3" they frame the 3 and "within", and what is left for the second
    // parse is "[1, 2]".
    if (sp3 != std::string::npos && text.compare(sp3 + 1, sp2 - sp3, "within") == 0) {
      json w = json::parse(text.substr(0, sp3), nullptr, false);
      double lim = 0;
      if (!w.is_discarded()) {
        if (!toFloat(trim(text.substr(sp + 1)), lim) || lim < 0)
          return "\"within\" takes a number of seconds, got \"" + trim(text.substr(sp + 1)) + "\"";
        s.seconds = lim;
        s.timed = true;
        v = w;
        // Keeps the text in step with v, since it is the text that is stored and parsed again at
        // run time.
        text = trim(text.substr(0, sp3));
      }
    }
  }
  if (v.is_discarded())
    return "the value must be JSON (a number, true/false, \"text\", [x, y, z] or null), got " + text;
  // Leaves the checked JSON in s.rest for the run function and trims args to the words before the
  // value, so args holds just the object and field names.
  s.rest = text;
  s.args.resize(at);
  return "";
}

// ---- values -----------------------------------------------------------------------------------

std::string pathOf(const eng::GameObject& g) {
  std::string p = g.name();
  // Walks up the parents and puts each name in front, giving "Root/Arm/Hand". This is the form
  // findObject takes for a path, so a printed reference can be pasted into a script.
  for (const eng::Transform* t = g.transform().parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

// Reads a reflected field as JSON, in the shape writeJson takes where it can. The depth limit of
// 16 stops types that nest very deeply, or in themselves; what lies below it reads as null.
json fieldToJson(const eng::TypeDesc& d, void* addr, int depth = 0) {
  using K = eng::FieldKind;
  if (depth > 16 || !addr) return nullptr;
  switch (d.kind) {
    case K::Bool: return *static_cast<bool*>(addr);
    case K::Int: return *static_cast<int*>(addr);
    case K::Float: return *static_cast<float*>(addr);
    case K::String: return *static_cast<std::string*>(addr);
    case K::Vec2: { auto v = *static_cast<eng::Vec2*>(addr); return json::array({v.x, v.y}); }
    case K::Vec3: { auto v = *static_cast<eng::Vec3*>(addr); return json::array({v.x, v.y, v.z}); }
    case K::Vec4: { auto v = *static_cast<eng::Vec4*>(addr); return json::array({v.x, v.y, v.z, v.w}); }
    // A rotation reads as three Euler angles even if a script set it with four quaternion numbers,
    // so an expectation on such a field has to list angles.
    case K::Quat: { auto v = static_cast<eng::Quat*>(addr)->eulerAngles(); return json::array({v.x, v.y, v.z}); }
    case K::Color: { auto v = *static_cast<eng::Color*>(addr); return json::array({v.r, v.g, v.b, v.a}); }
    case K::Rect: { auto v = *static_cast<eng::Rect*>(addr); return json::array({v.x, v.y, v.width, v.height}); }
    case K::Enum: {
      int i = d.getEnum(addr);
      // An enum reads as its name; a value outside the list of names has none and reads as the
      // bare number.
      return i >= 0 && static_cast<size_t>(i) < d.enumNames.size() ? json(d.enumNames[i]) : json(i);
    }
    case K::ObjectRef:
    case K::ComponentRef: {
      eng::Object* o = d.getRef(addr);
      if (!o) return nullptr;
      if (auto* g = dynamic_cast<eng::GameObject*>(o)) return pathOf(*g);
      // A reference to a component reads as the path of the object that carries it, so two
      // components on one object give the same text.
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

// Compares what a field holds (a) with what the script wants (b). The order matters, because the
// tolerance and the set of object keys are both taken from b.
bool sameJson(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    // The slack is 0.0001 up to a size of 1 and grows with the wanted value above that: for 200 it
    // is 0.02. This absorbs the rounding of single-precision fields, and it lets 3 match 3.0.
    return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(y));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // Looks just at the keys the script names, so an expectation may list two fields of a large
    // struct and leave the rest out.
    for (auto& [k, v] : b.items())
      if (!a.contains(k) || !sameJson(a[k], v)) return false;
    return true;
  }
  // Texts, booleans and null have to be equal. Object references arrive here as text, so the
  // script has to give the full path as pathOf writes it, not a bare name or "tag:" form.
  return a == b;
}

// Numbers of a JSON array of `lo`..`hi` numbers.
bool floats(const json& v, size_t lo, size_t hi, float* out) {
  // The caller's array needs room for hi floats. On false some of them may already be overwritten,
  // so the caller must not use them.
  if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    double d = v[i].get<double>();
    // Just under the largest float, so the cast below stays in range; 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

// What the store holds under a key, as script text ("missing", 3, 1.5, "text").
std::string storedText(const eng::PreferenceStore& p, const std::string& key) {
  if (!p.hasKey(key)) return "missing";
  // Asks twice with different defaults. A stored int gives the same answer both times, while a
  // getter that hands back its default gives 0 and then 1, which shows that the key holds no int.
  // Floats are tested the same way, and what is left is shown as text.
  if (p.getInt(key, 0) == p.getInt(key, 1)) return std::to_string(p.getInt(key));
  if (p.getFloat(key, 0) == p.getFloat(key, 1)) return json(p.getFloat(key)).dump();
  return json(p.getString(key)).dump();
}

// ---- the runner -------------------------------------------------------------------------------

class Runner {
 public:
  // Both callbacks capture this, so the Runner has to stay where it was built, and the script,
  // world and preferences it refers to have to outlive it. The counting of lines and events starts
  // here: earlier ones are not seen.
  Runner(const Script& s, eng::World& w, eng::PreferenceStore& p, const FrameStep& stepFrame)
      : script_(s), world_(w), prefs_(p), stepFrame_(stepFrame) {
    sink_ = eng::log::addSink([this](const eng::LogLine& l) {
      if (!selfWriting_) lines_.push_back(l.text);
    });
    // Design events are taken from the announcement only: the log line the game also writes for
    // each would count every event twice.
    listener_ = eng::automation::addDesignEventListener([this](std::string_view n) { events_.emplace_back(n); });
  }
  // Takes both callbacks out again; otherwise the next log line or design event would call into a
  // destroyed Runner.
  ~Runner() {
    eng::log::removeSink(sink_);
    eng::automation::removeDesignEventListener(listener_);
  }

  ScenarioResult run();
  // One step alone; false when it failed or stopped the run.
  bool runOne(const Step& s);

  // ---- what the rows use ----
  eng::World& world() { return world_; }
  eng::PreferenceStore& prefs() { return prefs_; }

  void pass() { ++result_.passed; }
  // Counts a failure and writes it with file, line and step text, but does not end the run. step_
  // has to be set by then, which run and runOne do before calling a row.
  void fail(const std::string& why) {
    ++result_.failed;
    say(where() + step_->source + ": FAILED: " + why, true);
  }
  // Returns true even after a failure, because a video that could not be ended is a failed step
  // and no reason to stop the script.
  bool endVideo(const char* how) {
    auto& drv = eng::automation::drivers();
    if (driverMissing(bool(drv.ad), "rewarded videos")) return true;
    std::string err;
    if (!drv.ad(world(), how, err)) fail(err);
    return true;
  }
  // Reads as a guard: true means the driver is absent and the failure has been recorded, so the
  // row can simply return.
  bool driverMissing(bool present, const char* what) {
    if (present) return false;
    fail(std::string(what) + " is not available in this build");
    return true;
  }

  // One frame; false when no more can run (the app is quitting or the window closed).
  bool frame() {
    // SIGTERM or SIGINT ends a scenario as it ends any run: through the game's own way out.
    if (eng::quitSignalReceived() && !world_.quitRequested()) world_.requestQuit();
    // quitting_ keeps the game from being told twice when the quit has already been carried out.
    if (world_.quitRequested() && !quitting_) quit();  // asked for between frames, by a call
    // Steps that come after a quit still run, but no frame does: waits end at once, and
    // expectations judge the state as it was left.
    if (quitting_ || closed_) return false;
    bool more = true;
    if (stepFrame_) more = stepFrame_(kFrame);
    else world_.step(kFrame);
    // A quit the game asked for (the menu's quit button) ends the frames as the quit step does; the
    // window stops for it too, which is not the player closing the window.
    if (world_.quitRequested()) {
      // quitting_ is known to be false at this point, as frame would have returned above
      // otherwise, so the game is told just this once.
      quit();
      return false;
    }
    // Kept apart from quitting: run treats a closed window as a failure and aborts, while a quit
    // lets the remaining steps go on.
    if (!more) closed_ = true;
    return more;
  }
  // Steps frames until `done` holds or `seconds` of unscaled game time have passed.
  bool waitFor(double secs, const std::function<bool()>& done) {
    // The condition is tested before the first frame, so with zero seconds it is judged on the
    // spot and no frame runs.
    if (done()) return true;
    // Measured in unscaled time, so a paused game with a time scale of 0 does not make a wait
    // endless. The 1e-9 absorbs rounding: sixty additions of 1/60 can end a hair below 1.0, and
    // that would cost a 61st frame.
    double end = world_.time().unscaledTimePrecise() + secs - 1e-9;
    while (world_.time().unscaledTimePrecise() < end) {
      // When frames have come to an end the wait counts as not met, and done is not asked again.
      if (!frame()) return false;
      if (done()) return true;
    }
    return false;
  }
  // The condition never holds, so the time runs out in full, unless the app quits or the window
  // closes first.
  void runFor(double secs) {
    waitFor(secs, [] { return false; });
  }
  // The app's way out: the game is told once, and no frame runs after it.
  void quit() {
    world_.requestQuit();
    quitting_ = true;
    world_.notifyAppQuit();
  }

  // An expectation: holds now, or within the step's time limit. `holds` says what it saw when not.
  void expect(const Step& s, const std::function<bool(std::string& seen)>& holds) {
    std::string seen;
    // seen is cleared before each try, so a failure reports what the last try saw and not an
    // earlier state. Without a time limit there is exactly one try.
    bool ok = waitFor(s.timed ? s.seconds : 0, [&] {
      seen.clear();
      return holds(seen);
    });
    if (ok) pass();
    else fail(seen + (s.timed ? " (waited " + seconds(s.seconds) + ")" : ""));
  }
  // The opposite: `found` must not hold now nor at any frame within the time limit.
  void expectNone(const Step& s, const std::function<bool(std::string& seen)>& found) {
    std::string seen;
    // Stops at the first frame where the unwanted thing turns up and reports it. A pass has to
    // wait out the whole limit, so a long "within" on a "no" step costs its full game time when
    // things go well.
    if (waitFor(s.timed ? s.seconds : 0, [&] { return found(seen); })) fail(seen);
    else pass();
  }

  eng::GameObject* findObject(const std::string& which);
  // For steps that can't go on without the object: the failure is already recorded when this
  // returns null, so callers just return.
  eng::GameObject* need(const std::string& which) {
    eng::GameObject* g = findObject(which);
    if (!g) fail("no object " + which);
    return g;
  }
  // The component of type `name` (or a type derived from it) on the object.
  eng::Component* componentOf(eng::GameObject& g, const std::string& name) {
    // The type has to be registered, and that goes for "Transform" too, which is then answered
    // from the object itself and not from its component list. Otherwise the first component in
    // list order that is of the type, or derived from it, and not about to be destroyed is taken.
    const eng::TypeInfo* want = eng::TypeRegistry::instance().find(name);
    if (!want) return nullptr;
    if (name == "Transform") return &g.transform();
    for (auto& c : g.components())
      if (!c->destroyPending())
        if (const eng::TypeInfo* t = c->typeInfo(); t && t->isA(want)) return c.get();
    return nullptr;
  }

  // Writes a JSON value into a field; false with the reason.
  bool writeJson(const eng::TypeDesc& d, void* addr, const json& v, std::string& why, int depth = 0);

  // Both lists grow for the whole run and are not trimmed, which lets "count N" look back to the
  // start and keeps the cursors below valid as indices.
  std::vector<std::string> lines_, events_;
  size_t logCursor_ = 0, eventCursor_ = 0, soundCursor_ = 0;

 private:
  void say(const std::string& text, bool error = false) {
    // Keeps the Runner's own output out of lines_. The echo of a step contains the text it looks
    // for, so without this flag an "expect log-contains" would match its own echo. The sink is
    // called while the flag is up, so it has to be lowered right after the call.
    selfWriting_ = true;
    if (error) eng::log::error(printable(text));
    else eng::log::info(printable(text));
    selfWriting_ = false;
  }
  std::string where() const { return script_.file + ":" + std::to_string(step_->line) + ": "; }

  const Script& script_;
  eng::World& world_;
  eng::PreferenceStore& prefs_;
  FrameStep stepFrame_;
  // The step being run, used for the file and line in messages; null until the first step starts.
  const Step* step_ = nullptr;
  ScenarioResult result_;
  int sink_ = -1, listener_ = -1;
  bool selfWriting_ = false, quitting_ = false, closed_ = false;
};

eng::GameObject* Runner::findObject(const std::string& which) {
  auto all = world_.allObjects();
  // Takes the first active match and falls back on the first inactive one. With a hidden and a
  // visible object of the same name, the visible one is found whatever their order, and a hidden
  // one on its own can still be activated.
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
  if (which.rfind("type:", 0) == 0) {
    std::string type = which.substr(5);
    // An unregistered type could match no object, so the search ends here instead of asking each
    // object in turn.
    if (!eng::TypeRegistry::instance().find(type)) return nullptr;
    return first([&](eng::GameObject& g) { return componentOf(g, type) != nullptr; });
  }
  // Without a prefix the text is a name, or a path if it holds a '/'. "name:" switches the path
  // reading off, which is the way to reach an object that has a slash in its own name.
  std::string name = which.rfind("name:", 0) == 0 ? which.substr(5) : which;
  std::string path = which.rfind("path:", 0) == 0 ? which.substr(5) : "";
  if (path.empty() && which.rfind("name:", 0) != 0 && which.find('/') != std::string::npos) path = which;
  if (path.empty()) return first([&](eng::GameObject& g) { return g.name() == name; });
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
  if (parts.empty()) return nullptr;
  // Only objects without a parent can begin a path. If two roots share the first name, the second
  // is tried when the first doesn't hold the rest. Unlike the other lookups this one has no
  // preference for active objects.
  for (eng::GameObject* g : all) {
    if (g->destroyPending() || g->transform().parent() || g->name() != parts[0]) continue;
    eng::Transform* t = &g->transform();
    for (size_t i = 1; i < parts.size() && t; ++i) t = t->find(parts[i]);
    if (t) return &t->gameObject();
  }
  return nullptr;
}

// Checks the JSON against the field's type before storing it, and returns false with a reason in
// why if it doesn't fit. Lists and structs are written piece by piece, so a failure halfway leaves
// the earlier pieces changed.
bool Runner::writeJson(const eng::TypeDesc& d, void* addr, const json& v, std::string& why, int depth) {
  using K = eng::FieldKind;
  float f[4] = {0, 0, 0, 0};
  auto bad = [&](const char* expected) {
    why = std::string("expected ") + expected + " (" + d.name + "), got " + v.dump();
    return false;
  };
  if (depth > 16 || !addr) return bad("a simpler value");
  switch (d.kind) {
    case K::Bool:
      if (!v.is_boolean()) return bad("true or false");
      *static_cast<bool*>(addr) = v.get<bool>();
      return true;
    case K::Int:
      // A number written with a decimal point is not an integer to the JSON parser, so 3.0 is
      // refused for an int field. The value is read as 64 bits first, so 3000000000 is seen as too
      // large instead of wrapping.
      if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        return bad("a whole number");
      *static_cast<int*>(addr) = v.get<int>();
      return true;
    case K::Float:
      // Wraps the single value in an array so that floats can apply its number and range tests to
      // it.
      if (!floats(json::array({v}), 1, 1, f)) return bad("a number");
      *static_cast<float*>(addr) = f[0];
      return true;
    case K::String:
      if (!v.is_string()) return bad("a text");
      *static_cast<std::string*>(addr) = v.get<std::string>();
      return true;
    case K::Vec2:
      if (!floats(v, 2, 2, f)) return bad("[x, y]");
      *static_cast<eng::Vec2*>(addr) = eng::Vec2(f[0], f[1]);
      return true;
    case K::Vec3:
      if (!floats(v, 3, 3, f)) return bad("[x, y, z]");
      *static_cast<eng::Vec3*>(addr) = eng::Vec3(f[0], f[1], f[2]);
      return true;
    case K::Vec4:
      if (!floats(v, 4, 4, f)) return bad("[x, y, z, w]");
      *static_cast<eng::Vec4*>(addr) = eng::Vec4(f[0], f[1], f[2], f[3]);
      return true;
    case K::Quat:
      if (!floats(v, 3, 4, f)) return bad("Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
      *static_cast<eng::Quat*>(addr) = v.size() == 3 ? eng::Quat::euler(f[0], f[1], f[2]) : eng::Quat(f[0], f[1], f[2], f[3]);
      return true;
    case K::Color:
      // The alpha may be left out and then counts as 1, fully opaque; the fourth slot of f would
      // otherwise supply its starting 0.
      if (!floats(v, 3, 4, f)) return bad("[r, g, b] or [r, g, b, a]");
      *static_cast<eng::Color*>(addr) = eng::Color(f[0], f[1], f[2], v.size() == 4 ? f[3] : 1.0f);
      return true;
    case K::Rect:
      if (!floats(v, 4, 4, f)) return bad("[x, y, width, height]");
      *static_cast<eng::Rect*>(addr) = eng::Rect(f[0], f[1], f[2], f[3]);
      return true;
    case K::Enum: {
      if (v.is_string())
        for (size_t i = 0; i < d.enumNames.size(); ++i)
          if (d.enumNames[i] == v.get<std::string>()) {
            // Stores the position in the list of names, which is the same number fieldToJson uses
            // to look the name up again.
            d.setEnum(addr, static_cast<int>(i));
            return true;
          }
      std::string names;
      for (auto& n : d.enumNames) names += (names.empty() ? "" : ", ") + n;
      return bad(("one of " + names).c_str());
    }
    case K::ObjectRef:
    case K::ComponentRef: {
      if (v.is_null()) return d.setRef(addr, nullptr);
      if (!v.is_string()) return bad("an object or null");
      // References are written with the same words a step uses for an object, so "tag:" and
      // "type:" work here too.
      eng::GameObject* g = findObject(v.get<std::string>());
      if (!g) {
        why = "no object " + v.get<std::string>();
        return false;
      }
      if (d.kind == K::ObjectRef) return d.setRef(addr, g);
      // The script names an object, but the field wants a component of some type. setRef says
      // whether it takes what it is offered, so the transform is tried first and then the
      // components in order; the first one accepted is kept.
      if (d.setRef(addr, &g->transform())) return true;
      for (auto& c : g->components())
        if (d.setRef(addr, c.get())) return true;
      why = "object " + v.get<std::string>() + " has no component for " + d.name;
      return false;
    }
    case K::List: {
      if (!v.is_array()) return bad("a list");
      if (d.element->kind == K::Bool) return bad("a list of whole numbers");
      // The list takes on the length of the JSON array before its elements are written, so a
      // shorter array drops the old tail.
      d.resize(addr, v.size());
      for (size_t i = 0; i < v.size(); ++i)
        if (!writeJson(*d.element, d.at(addr, i), v[i], why, depth + 1)) return false;
      return true;
    }
    case K::Struct: {
      if (!v.is_object()) return bad("an object of fields");
      // Writes only the fields that are named and leaves the others as they were. An unknown name
      // ends the writing at that point.
      for (auto& [k, val] : v.items()) {
        const eng::FieldDesc* fd = d.findField(k);
        if (!fd) {
          why = d.name + " has no field " + k;
          return false;
        }
        if (!writeJson(*fd->type, fd->access(addr), val, why, depth + 1)) return false;
      }
      return true;
    }
  }
  return bad("a value");
}

// ---- the steps --------------------------------------------------------------------------------
//
// One row per step: the words that name it, its usage (as docs/scenarios.md shows it), a check of
// its arguments at parse time (an empty string when they fit) and what it does at run time (false
// ends the script). Expectations are marked so that a script without any can be refused.

struct Row {
  // check and run are plain function pointers, so the lambdas in the table can't capture anything.
  // What check works out has to travel to run inside the Step, which run then gets as const.
  const char* name;
  const char* usage;
  std::string (*check)(Step&);
  bool (*run)(Runner&, const Step&);
  bool expectation = false;
};

// A field step's target: the component (or the transform) of an object and the field on it.
struct FieldRef {
  // A null field means the lookup failed and why says how. The pointers lead into a live
  // component, so they are good for the moment only: steps that wait look them up again at each
  // try.
  void* owner = nullptr;
  const eng::FieldDesc* field = nullptr;
  std::string why;
};

FieldRef findField(Runner& r, const std::string& object, const std::string& dottedName) {
  FieldRef out;
  eng::GameObject* g = r.findObject(object);
  if (!g) {
    out.why = "no object " + object;
    return out;
  }
  // Splits at the first dot, so everything after it is the field name, further dots included.
  std::string comp = dottedName.substr(0, dottedName.find('.')), field = dottedName.substr(dottedName.find('.') + 1);
  eng::Component* c = r.componentOf(*g, comp);
  if (!c) {
    out.why = object + " has no component " + comp;
    return out;
  }
  for (const eng::FieldDesc* f : c->typeInfo()->allFields())
    if (f->name == field) {
      // The pointer is made from the eng::Component pointer, and that is the form in which the
      // field's access and changed functions receive it.
      out.owner = c;
      out.field = f;
      return out;
    }
  out.why = "component " + comp + " has no field " + field;
  return out;
}

// Reads a registered static. On failure out is left alone and the reason goes to why.
bool readStatic(const std::string& name, json& out, std::string& why) {
  const eng::StaticField* f = eng::StaticFields::instance().find(name);
  if (!f) {
    why = "no static " + name + " is registered";
    return false;
  }
  out = fieldToJson(*f->type, f->address);
  return true;
}

// Shared by "stick" and "look". For "stick 0 1 for 2" the arguments are 0, 1, for and 2, so the
// duration starts at word 2. The axes are limited one by one, which allows a full diagonal of 1 1.
std::string stickCheck(Step& s) {
  std::string e;
  const std::string usage = s.command + " X Y for S";
  if (s.args.size() < 2) return "expected: " + usage;
  if (!(e = numberAt(s, 0, "X")).empty() || !(e = numberAt(s, 1, "Y")).empty()) return e;
  if (std::fabs(num(s.args[0])) > 1 || std::fabs(num(s.args[1])) > 1) return "X and Y must lie in -1..1";
  return forSeconds(s, 2, usage);
}

bool stickRun(Runner& r, const Step& s) {
  auto& drv = eng::automation::drivers();
  bool stick = s.command == "stick";
  auto& fn = stick ? drv.stick : drv.look;
  if (r.driverMissing(bool(fn), stick ? "the movement stick" : "the look pad")) return true;
  std::string err;
  // The comma form, seen in many rows below, records the failure and then returns true so that the
  // script goes on.
  if (!fn(r.world(), eng::Vec2(num(s.args[0]), num(s.args[1])), err)) return r.fail(err), true;
  r.runFor(s.seconds);
  // Back to the centre, or the input would stay pushed during the steps that follow. The
  // deflection is set once and has to last through the frames in between.
  fn(r.world(), eng::Vec2(0, 0), err);
  return true;
}

// Changes the state of the control and runs no frame. A press thus lasts until a "release" step,
// and a script needs a wait between the two if the game is to notice it.
bool controlRun(Runner& r, const Step& s) {
  auto& drv = eng::automation::drivers();
  if (r.driverMissing(bool(drv.control), "pressing controls")) return true;
  std::string err;
  if (!drv.control(r.world(), s.args[0].text, s.command == "press", err)) r.fail(err);
  return true;
}

// Takes the usage from s.command, so the rows that share this check each get their own name in the
// message.
std::string objectCheck(Step& s) { return count(s, 1, 1, s.command + " OBJECT"); }

bool activateRun(Runner& r, const Step& s) {
  if (eng::GameObject* g = r.need(s.args[0].text)) g->setActive(s.command == "activate");
  return true;
}

// "expect log" and "expect log-contains", and their "no" forms: lines after the last match.
bool logMatches(Runner& r, const Step& s, bool exact, bool consume, std::string& seen) {
  const std::string& want = s.args[0].text;
  // Starts at the cursor, so lines that an earlier match has used up, and those before them, are
  // not seen again.
  for (size_t i = r.logCursor_; i < r.lines_.size(); ++i)
    if (exact ? r.lines_[i] == want : r.lines_[i].find(want) != std::string::npos) {
      // The "no" forms pass consume as false: finding an unwanted line must not hide it, or the
      // lines before it, from a later expectation.
      if (consume) r.logCursor_ = i + 1;
      seen = "the line \"" + r.lines_[i] + "\" was written";
      return true;
    }
  size_t fresh = r.lines_.size() - r.logCursor_;
  // fresh above zero also means that lines_ is not empty, so back() is valid where it is used.
  seen = "no log line " + std::string(exact ? "\"" : "containing \"") + want + "\" (" + std::to_string(fresh) +
         " new lines; " + (fresh ? "last line seen: \"" + r.lines_.back() + "\"" : std::string("no new line")) + ")";
  return false;
}

std::string eventsSince(const Runner& r, size_t from) {
  std::string seen;
  for (size_t i = from; i < r.events_.size(); ++i) seen += (seen.empty() ? "" : ", ") + r.events_[i];
  return seen.empty() ? "none" : seen;
}

// For steps with one text and an optional time limit: the text is word 0, so anything from word 1
// on has to be a "within".
std::string textAndLimit(Step& s, const std::string& usage) {
  if (s.args.empty()) return "expected: " + usage;
  return limits(s, 1);
}

// The coordinates are words 1 to 3, after the object, and the limits begin at word 4. The rows
// pass in their default tolerance: 0.5 for positions and 1.0 for rotations.
std::string vectorCheck(Step& s, const char* what, const char* unit, double tolerance) {
  if (s.args.size() < 4) return std::string("expected: expect ") + what + " OBJECT X Y Z [within " + unit + "]";
  for (size_t i = 1; i < 4; ++i) {
    double x;
    if (!toFloat(s.args[i].text, x)) return std::string("a ") + what + " needs numbers, got \"" + s.args[i].text + "\"";
  }
  return limits(s, 4, unit, tolerance);
}

#ifdef GLOOM_HAVE_ANIMATION
// Depth first, with the object itself before its children, so a model hanging below an empty
// parent is found by the parent's name. With several animators in the tree the first one in this
// order is the one that counts.
eng::Animator* animatorIn(eng::GameObject& g) {
  if (auto* a = g.getComponent<eng::Animator>()) return a;
  for (eng::Transform* c : g.transform().children())
    if (auto* a = animatorIn(c->gameObject())) return a;
  return nullptr;
}
#endif

// Built on the first call and not changed after that, so the row index kept in a Step stays good.
// The parser, the runner and the list of usages all read this one table, so a new step is added
// here alone.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      // ---- scenes, levels and preferences ----
      {"scene", "scene NAME", [](Step& s) { return count(s, 1, 1, "scene NAME"); },
       [](Runner& r, const Step& s) {
         // Returning false after the failure aborts the script, because the steps that follow were
         // written for this scene.
         if (r.world().loadSceneNow(s.args[0].text)) return true;
         r.fail("scene \"" + s.args[0].text + "\" could not be loaded");
         return false;
       }},
      {"level", "level N",
       [](Step& s) -> std::string {
         if (auto e = count(s, 1, 1, "level N"); !e.empty()) return e;
         // The level number travels to the run function in s.frames, the int field of a Step,
         // which has no other use in this row.
         if (!toInt(s.args[0].text, s.frames) || s.frames < 1)
           return "the level must be a whole number from 1, got \"" + s.args[0].text + "\"";
         return "";
       },
       [](Runner& r, const Step& s) {
         auto& drv = eng::automation::drivers();
         if (r.driverMissing(bool(drv.startLevel), "starting a level")) return false;
         std::string err;
         if (drv.startLevel(r.world(), s.frames, err)) return true;
         r.fail("level " + s.args[0].text + " could not be started: " + err);
         return false;
       }},
      {"pref int", "pref int KEY N",
       [](Step& s) -> std::string {
         if (auto e = count(s, 2, 2, "pref int KEY N"); !e.empty()) return e;
         int v;
         if (!toInt(s.args[1].text, v)) return "an int preference needs a whole number, got \"" + s.args[1].text + "\"";
         return "";
       },
       [](Runner& r, const Step& s) {
         r.prefs().setInt(s.args[0].text, whole(s.args[1]), true);
         return true;
       }},
      {"pref float", "pref float KEY X",
       [](Step& s) -> std::string {
         if (auto e = count(s, 2, 2, "pref float KEY X"); !e.empty()) return e;
         double v;
         if (!toFloat(s.args[1].text, v)) return "a float preference needs a number, got \"" + s.args[1].text + "\"";
         return "";
       },
       [](Runner& r, const Step& s) {
         r.prefs().setFloat(s.args[0].text, num(s.args[1]), true);
         return true;
       }},
      {"pref string", "pref string KEY \"TEXT\"", [](Step& s) { return count(s, 2, 2, "pref string KEY \"TEXT\""); },
       [](Runner& r, const Step& s) {
         r.prefs().setString(s.args[0].text, s.args[1].text, true);
         return true;
       }},
      {"pref delete", "pref delete KEY", [](Step& s) { return count(s, 1, 1, "pref delete KEY"); },
       [](Runner& r, const Step& s) {
         r.prefs().deleteKey(s.args[0].text, true);
         return true;
       }},
      {"pref clear", "pref clear", [](Step& s) { return count(s, 0, 0, "pref clear"); },
       [](Runner& r, const Step&) {
         r.prefs().deleteAll(true);
         return true;
       }},

      // ---- input ----
      {"stick", "stick X Y for S", stickCheck, stickRun},
      {"look", "look X Y for S", stickCheck, stickRun},
      {"press", "press CONTROL", [](Step& s) { return count(s, 1, 1, "press CONTROL"); }, controlRun},
      {"release", "release CONTROL", [](Step& s) { return count(s, 1, 1, "release CONTROL"); }, controlRun},
      {"tap", "tap OBJECT", objectCheck,
       [](Runner& r, const Step& s) {
         auto& drv = eng::automation::drivers();
         if (r.driverMissing(bool(drv.tapButton), "tapping UI buttons")) return true;
         std::string err;
         // When the object is missing, need has already recorded the failure and nothing is left
         // to do.
         if (eng::GameObject* g = r.need(s.args[0].text))
           if (!drv.tapButton(r.world(), *g, err)) r.fail(err);
         return true;
       }},
      {"interact", "interact", [](Step& s) { return count(s, 0, 0, "interact"); },
       [](Runner& r, const Step&) {
         auto& drv = eng::automation::drivers();
         if (r.driverMissing(bool(drv.interact), "the interaction button")) return true;
         std::string err;
         if (!drv.interact(r.world(), err)) r.fail(err);
         return true;
       }},
      {"walk", "walk OBJECT [within S]",
       [](Step& s) -> std::string {
         if (s.args.empty()) return "expected: walk OBJECT [within S]";
         auto e = limits(s, 1);
         // Without a "within" the walk gets 30 seconds, so a character that is stuck can't hold up
         // the script for good.
         if (!s.timed) s.seconds = 30;
         return e;
       },
       [](Runner& r, const Step& s) {
         auto& drv = eng::automation::drivers();
         if (r.driverMissing(bool(drv.walkTo), "walking along the navigation mesh")) return true;
         eng::GameObject* g = r.need(s.args[0].text);
         if (!g) return true;
         std::string err;
         // The driver starts the walk and hands back a function to ask how it is going. An empty
         // one means that the walk could not begin, and err says why.
         auto poll = drv.walkTo(r.world(), *g, err);
         if (!poll) return r.fail("cannot walk to " + s.args[0].text + ": " + err), true;
         auto p = eng::automation::Progress::Running;
         // Asks once before the first frame and once after each frame, and stops at the first
         // answer other than Running. p keeps that last answer, so a walk that failed can be told
         // from one that arrived.
         bool ended = r.waitFor(s.seconds, [&] { return (p = poll(err)) != eng::automation::Progress::Running; });
         if (!ended) r.fail("did not reach " + s.args[0].text + " within " + seconds(s.seconds));
         else if (p == eng::automation::Progress::Failed) r.fail("the walk to " + s.args[0].text + " failed: " + err);
         return true;
       }},
      {"screenshot", "screenshot FILE", [](Step& s) { return count(s, 1, 1, "screenshot FILE"); },
       [](Runner& r, const Step& s) {
         auto& drv = eng::automation::drivers();
         if (r.driverMissing(bool(drv.screenshot), "screenshots (the window build)")) return true;
         std::string err;
         if (!drv.screenshot(r.world(), s.args[0].text, err)) r.fail(err);
         return true;
       }},

      // The rewarded video on show ends as the player ends it: watched to the end, or closed early.
      {"ad finish", "ad finish", [](Step& s) { return count(s, 0, 0, "ad finish"); },
       [](Runner& r, const Step&) { return r.endVideo("finish"); }},
      {"ad close", "ad close", [](Step& s) { return count(s, 0, 0, "ad close"); },
       [](Runner& r, const Step&) { return r.endVideo("close"); }},

      // ---- acting on objects, the game and time ----
      {"call", "call OBJECT METHOD [ARGUMENT]", [](Step& s) { return count(s, 2, 3, "call OBJECT METHOD [ARGUMENT]"); },
       [](Runner& r, const Step& s) {
         const auto& a = s.args;
         eng::GameObject* g = r.need(a[0].text);
         if (!g) return true;
         std::string comp, method = a[1].text;
         // "Door.Open" asks for the method on that component, while a plain "Open" takes the first
         // component that has it.
         if (auto dot = method.find('.'); dot != std::string::npos) {
           comp = method.substr(0, dot);
           method = method.substr(dot + 1);
         }
         for (auto& c : g->components()) {
           const eng::TypeInfo* t = eng::TypeRegistry::instance().of(*c);
           // The component is compared by its exact type name here, unlike componentOf, which also
           // accepts derived types.
           if (!t || (!comp.empty() && t->name != comp)) continue;
           const eng::MethodDesc* m = t->findMethod(method);
           if (!m) continue;
           const std::string who = t->name + "." + method;
           // Whether an argument belongs here depends on the method, which is known only once the
           // object has been found, so this is tested at run time and not in the check. A mismatch
           // fails the step; no other component is tried.
           if (m->arg != eng::ArgKind::None && a.size() < 3)
             return r.fail(who + " takes an argument (" + eng::toText(m->arg) + ")"), true;
           if (m->arg == eng::ArgKind::None && a.size() > 2) return r.fail(who + " takes no argument"), true;
           const std::string arg = a.size() > 2 ? a[2].text : "";
           eng::Value v;
           // An argument that is an object is looked up with findObject, so it may be given as a
           // name, a path, a tag or a type.
           if (!eng::argumentFromText(arg, m->arg, v, [&](const std::string& n) { return r.findObject(n); })) {
             if (m->arg == eng::ArgKind::Object) r.fail("no object " + arg + " to pass to " + who);
             else r.fail(who + " takes " + eng::argumentExpected(m->arg) + ", got \"" + arg + "\"");
             return true;
           }
           if (!m->invoke(*c, v)) r.fail(who + " refused the argument \"" + arg + "\"");
           return true;
         }
         r.fail("no method " + a[1].text + " on any component of " + a[0].text);
         return true;
       }},
      {"teleport", "teleport OBJECT X Y Z",
       [](Step& s) -> std::string {
         if (auto e = count(s, 4, 4, "teleport OBJECT X Y Z"); !e.empty()) return e;
         for (size_t i = 1; i < 4; ++i)
           if (auto e = numberAt(s, i, "a coordinate"); !e.empty()) return e;
         return "";
       },
       [](Runner& r, const Step& s) {
         if (eng::GameObject* g = r.need(s.args[0].text))
           g->transform().setPosition(eng::Vec3(num(s.args[1]), num(s.args[2]), num(s.args[3])));
         return true;
       }},
      {"set", "set OBJECT Component.field VALUE",
       [](Step& s) -> std::string {
         if (s.args.size() < 3) return "expected: set OBJECT Component.field VALUE";
         if (auto e = dotted(s, 1, "Component.field"); !e.empty()) return e;
         return jsonValue(s, 2, false);
       },
       [](Runner& r, const Step& s) {
         FieldRef f = findField(r, s.args[0].text, s.args[1].text);
         if (!f.field) return r.fail(f.why), true;
         std::string why;
         // s.rest was parsed once in the check, so this parse can't fail and its exceptions need
         // no handling.
         if (!r.writeJson(*f.field->type, f.field->access(f.owner), json::parse(s.rest), why))
           return r.fail(s.args[1].text + ": " + why), true;
         // Lets the component react to the new value. It runs once, after the whole value is in
         // place, and not at all when the writing failed.
         if (f.field->changed) f.field->changed(f.owner);
         return true;
       }},
      {"set static", "set static Class.field VALUE",
       [](Step& s) -> std::string {
         if (s.args.size() < 2) return "expected: set static Class.field VALUE";
         if (auto e = dotted(s, 0, "Class.field"); !e.empty()) return e;
         return jsonValue(s, 1, false);
       },
       [](Runner& r, const Step& s) {
         const eng::StaticField* f = eng::StaticFields::instance().find(s.args[0].text);
         if (!f) return r.fail("no static " + s.args[0].text + " is registered"), true;
         std::string why;
         if (!r.writeJson(*f->type, f->address, json::parse(s.rest), why)) r.fail(s.args[0].text + ": " + why);
         return true;
       }},
      {"activate", "activate OBJECT", objectCheck, activateRun},
      {"deactivate", "deactivate OBJECT", objectCheck, activateRun},
      {"quit", "quit", [](Step& s) { return count(s, 0, 0, "quit"); },
       [](Runner& r, const Step&) {
         r.quit();
         return true;
       }},
      {"wait", "wait S / wait N frames",
       [](Step& s) -> std::string {
         // Two forms share this row. The word count tells them apart here and again at run time:
         // "30 frames" is two words, "0.5" is one.
         if (s.args.size() == 2 && s.args[1].text == "frames") {
           if (!toInt(s.args[0].text, s.frames) || s.frames < 0)
             return "frames must be a whole number, got \"" + s.args[0].text + "\"";
           return "";
         }
         if (auto e = count(s, 1, 1, "wait S or wait N frames"); !e.empty()) return e;
         if (!toFloat(s.args[0].text, s.seconds) || s.seconds < 0)
           return "seconds must be a number, got \"" + s.args[0].text + "\"";
         return "";
       },
       [](Runner& r, const Step& s) {
         if (s.args.size() == 2) {
           // The empty body is meant: frame does the work inside the condition, and a quit or a
           // closed window ends the loop early.
           for (int i = 0; i < s.frames && r.frame(); ++i) {
           }
         } else {
           r.runFor(s.seconds);
         }
         return true;
       }},

      // ---- expectations ----
      {"expect log", "expect log \"LINE\" [within S]", [](Step& s) { return textAndLimit(s, "expect log \"LINE\" [within S]"); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) { return logMatches(r, s, true, true, seen); });
         return true;
       },
       true},
      {"expect log-contains", "expect log-contains \"TEXT\" [within S]",
       [](Step& s) { return textAndLimit(s, "expect log-contains \"TEXT\" [within S]"); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) { return logMatches(r, s, false, true, seen); });
         return true;
       },
       true},
      {"expect no log", "expect no log \"LINE\" [within S]",
       [](Step& s) { return textAndLimit(s, "expect no log \"LINE\" [within S]"); },
       [](Runner& r, const Step& s) {
         r.expectNone(s, [&](std::string& seen) { return logMatches(r, s, true, false, seen); });
         return true;
       },
       true},
      {"expect no log-contains", "expect no log-contains \"TEXT\" [within S]",
       [](Step& s) { return textAndLimit(s, "expect no log-contains \"TEXT\" [within S]"); },
       [](Runner& r, const Step& s) {
         r.expectNone(s, [&](std::string& seen) { return logMatches(r, s, false, false, seen); });
         return true;
       },
       true},
      {"expect event", "expect event NAME [count N] [within S]",
       [](Step& s) -> std::string {
         if (s.args.empty()) return "expected: expect event NAME [count N] [within S]";
         // Marks the form without "count". A real count is 0 or more, so the run function can tell
         // the two by the sign.
         s.frames = -1;
         size_t at = 1;
         if (s.args.size() > 1 && s.args[1].text == "count" && !s.args[1].quoted) {
           if (s.args.size() < 3 || !toInt(s.args[2].text, s.frames) || s.frames < 0)
             return "\"count\" takes a whole number, got \"" + (s.args.size() < 3 ? std::string() : s.args[2].text) + "\"";
           // The count takes up words 1 and 2, so a time limit can start at word 3: "coin count 2
           // within 5" gives frames 2 and seconds 5.
           at = 3;
         }
         return limits(s, at);
       },
       [](Runner& r, const Step& s) {
         const std::string& want = s.args[0].text;
         if (s.frames >= 0) {
           // A count is of the whole run: the event was sent exactly N times since the start.
           r.expect(s, [&](std::string& seen) {
             // Counts the whole list and leaves the cursor alone, so it can be mixed with plain
             // "expect event" steps. It passes at the first frame where the number fits, so events
             // sent after that are not noticed.
             long n = std::count(r.events_.begin(), r.events_.end(), want);
             seen = "design event \"" + want + "\" was sent " + std::to_string(n) + " times";
             return n == s.frames;
           });
           return true;
         }
         r.expect(s, [&](std::string& seen) {
           for (size_t i = r.eventCursor_; i < r.events_.size(); ++i)
             if (r.events_[i] == want) {
               // The match and the events before it are used up, so two "expect event coin" steps
               // in a row need two coins.
               r.eventCursor_ = i + 1;
               return true;
             }
           seen = "no design event \"" + want + "\" (seen: " + eventsSince(r, r.eventCursor_) + ")";
           return false;
         });
         return true;
       },
       true},
      {"expect no event", "expect no event NAME [within S]",
       [](Step& s) { return textAndLimit(s, "expect no event NAME [within S]"); },
       [](Runner& r, const Step& s) {
         r.expectNone(s, [&](std::string& seen) {
           // The search starts at the last match, not at this step, so an event sent during an
           // earlier wait counts against it too.
           for (size_t i = r.eventCursor_; i < r.events_.size(); ++i)
             if (r.events_[i] == s.args[0].text) {
               seen = "design event \"" + s.args[0].text + "\" was sent";
               return true;
             }
           return false;
         });
         return true;
       },
       true},
      {"expect pref", "expect pref KEY VALUE [within S]",
       [](Step& s) -> std::string {
         if (s.args.size() < 2) return "expected: expect pref KEY VALUE (a quoted string, a number or missing)";
         double x;
         if (!s.args[1].quoted && s.args[1].text != "missing" && !toFloat(s.args[1].text, x))
           return "the expected preference value must be a quoted string, a number or missing, got " + s.args[1].text;
         return limits(s, 2);
       },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           auto& p = r.prefs();
           const std::string& key = s.args[0].text;
           const Token& v = s.args[1];
           seen = "preference \"" + key + "\" is " + storedText(p, key);
           // Two defaults again: were the key no string, a getter that returns its default would
           // give "a" and "b", and one of them would differ from the wanted text even if that text
           // is "a".
           if (v.quoted) return p.hasKey(key) && p.getString(key, "a") == v.text && p.getString(key, "b") == v.text;
           if (v.text == "missing") return !p.hasKey(key);
           // A number matches an int of that value, or a float equal to it in single precision.
           int iv = 0;
           // For a stored int the script's number has to be whole as well: 3 matches, 3.0 does
           // not, because toInt stops at the dot.
           if (p.getInt(key, 0) == p.getInt(key, 1)) return toInt(v.text, iv) && p.getInt(key) == iv;
           // num rounds the script's number to single precision first. The double 0.1 and the
           // float 0.1 differ, so comparing with the double would fail for a value stored from
           // that same text.
           return p.getFloat(key, 0) == p.getFloat(key, 1) && p.getFloat(key) == num(v);
         });
         return true;
       },
       true},
      {"expect active", "expect active OBJECT [within S]", [](Step& s) { return textAndLimit(s, "expect active OBJECT"); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           // Looked up again at each try, here and in the rows below, because an object can appear
           // or be destroyed between two frames and a kept pointer would go stale.
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           seen = s.args[0].text + " is inactive" + (g->activeSelf() ? "" : " (its own flag is off)");
           return g->activeInHierarchy();
         });
         return true;
       },
       true},
      {"expect inactive", "expect inactive OBJECT [within S]",
       [](Step& s) { return textAndLimit(s, "expect inactive OBJECT"); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           // An object that doesn't exist fails this step and is not taken as inactive. As
           // findObject prefers active objects, a second object of the same name that is still
           // active keeps the step from passing.
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           seen = s.args[0].text + " is active";
           return !g->activeInHierarchy();
         });
         return true;
       },
       true},
      {"expect enabled", "expect enabled OBJECT Component [within S]",
       [](Step& s) { return s.args.size() < 2 ? "expected: expect enabled OBJECT Component" : limits(s, 2); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           eng::Component* c = r.componentOf(*g, s.args[1].text);
           if (!c) return seen = s.args[0].text + " has no component " + s.args[1].text, false;
           seen = s.args[1].text + " on " + s.args[0].text + " is disabled";
           return c->enabled();
         });
         return true;
       },
       true},
      {"expect disabled", "expect disabled OBJECT Component [within S]",
       [](Step& s) { return s.args.size() < 2 ? "expected: expect disabled OBJECT Component" : limits(s, 2); },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           eng::Component* c = r.componentOf(*g, s.args[1].text);
           // A missing component is a failure here as well, so a misspelt name can't pass as
           // disabled.
           if (!c) return seen = s.args[0].text + " has no component " + s.args[1].text, false;
           seen = s.args[1].text + " on " + s.args[0].text + " is enabled";
           return !c->enabled();
         });
         return true;
       },
       true},
      {"expect position", "expect position OBJECT X Y Z [within M] [within S s]",
       [](Step& s) { return vectorCheck(s, "position", "METRES", 0.5); },
       [](Runner& r, const Step& s) {
         const eng::Vec3 want{num(s.args[1]), num(s.args[2]), num(s.args[3])};
         r.expect(s, [&](std::string& seen) {
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           const eng::Vec3 at = g->transform().position();
           const float off = eng::Vec3::distance(at, want);
           seen = s.args[0].text + " is at " + eng::toText(at) + ", " + eng::toText(off) + " m from " + eng::toText(want);
           return off <= s.tolerance;
         });
         return true;
       },
       true},
      {"expect rotation", "expect rotation OBJECT X Y Z [within D] [within S s]",
       [](Step& s) { return vectorCheck(s, "rotation", "DEGREES", 1.0); },
       [](Runner& r, const Step& s) {
         const eng::Quat want = eng::Quat::euler(num(s.args[1]), num(s.args[2]), num(s.args[3]));
         r.expect(s, [&](std::string& seen) {
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           const eng::Quat at = g->transform().rotation();
           // The difference is one angle for the whole turn, so the tolerance is not applied axis
           // by axis. Euler angles are used just to make the message readable.
           const float off = eng::Quat::angle(at, want);
           seen = s.args[0].text + " is turned to " + plain(at.eulerAngles()) + ", " + plain(off) + " degrees from " +
                  plain(want.eulerAngles());
           return off <= s.tolerance;
         });
         return true;
       },
       true},
      {"expect field", "expect field OBJECT Component.field VALUE [within S]",
       [](Step& s) -> std::string {
         if (s.args.size() < 3) return "expected: expect field OBJECT Component.field VALUE";
         if (auto e = dotted(s, 1, "Component.field"); !e.empty()) return e;
         return jsonValue(s, 2, true);
       },
       [](Runner& r, const Step& s) {
         const json want = json::parse(s.rest);
         r.expect(s, [&](std::string& seen) {
           FieldRef f = findField(r, s.args[0].text, s.args[1].text);
           // A missing object or component is a reason to try again, not an immediate failure, so
           // the step can wait for something that is yet to be spawned.
           if (!f.field) return seen = f.why, false;
           json now = fieldToJson(*f.field->type, f.field->access(f.owner));
           seen = s.args[1].text + " is " + now.dump();
           return sameJson(now, want);
         });
         return true;
       },
       true},
      {"expect static", "expect static Class.field VALUE [within S]",
       [](Step& s) -> std::string {
         if (s.args.size() < 2) return "expected: expect static Class.field VALUE";
         if (auto e = dotted(s, 0, "Class.field"); !e.empty()) return e;
         return jsonValue(s, 1, true);
       },
       [](Runner& r, const Step& s) {
         const json want = json::parse(s.rest);
         r.expect(s, [&](std::string& seen) {
           json now;
           // readStatic writes its reason straight into seen, which becomes the failure message if
           // the time runs out.
           if (!readStatic(s.args[0].text, now, seen)) return false;
           seen = s.args[0].text + " is " + now.dump();
           return sameJson(now, want);
         });
         return true;
       },
       true},
      {"expect timescale", "expect timescale V [within S]",
       [](Step& s) -> std::string {
         if (s.args.empty()) return "expected: expect timescale V [within S]";
         if (auto e = numberAt(s, 0, "the time scale"); !e.empty()) return e;
         return limits(s, 1);
       },
       [](Runner& r, const Step& s) {
         r.expect(s, [&](std::string& seen) {
           seen = "the time scale is " + eng::toText(r.world().timeScale());
           return std::fabs(r.world().timeScale() - num(s.args[0])) <= 1e-4f;
         });
         return true;
       },
       true},
      {"expect animation", "expect animation OBJECT STATE [within S]",
       [](Step& s) { return s.args.size() < 2 ? "expected: expect animation OBJECT STATE" : limits(s, 2); },
       [](Runner& r, const Step& s) {
#ifdef GLOOM_HAVE_ANIMATION
         r.expect(s, [&](std::string& seen) {
           eng::GameObject* g = r.findObject(s.args[0].text);
           if (!g) return seen = "no object " + s.args[0].text, false;
           eng::Animator* a = animatorIn(*g);
           if (!a) return seen = s.args[0].text + " has no Animator (on it or below it)", false;
           seen = "the animator of " + s.args[0].text + " is in state \"" + a->currentState() + "\"";
           return a->currentState() == s.args[1].text;
         });
#else
         // The row exists in builds without animation too, so a script is parsed the same way
         // there and just this step fails.
         r.driverMissing(false, "animation");
#endif
         return true;
       },
       true},
      {"expect sound", "expect sound CLIP [within S]", [](Step& s) { return textAndLimit(s, "expect sound CLIP"); },
       [](Runner& r, const Step& s) {
#ifdef GLOOM_HAVE_AUDIO
         eng::RecordingAudioBackend* rec = eng::audioOf(r.world()).recording();
         if (!rec) return r.fail("sounds are recorded only without a sound device (headless, or --no-sound)"), true;
         r.expect(s, [&](std::string& seen) {
           const auto& all = rec->records();
           std::string started;
           for (size_t i = r.soundCursor_; i < all.size(); ++i) {
             // Records of other kinds, such as a stop, are passed over, so only the start of a
             // clip can match.
             if (all[i].kind != eng::AudioRecord::Kind::Play && all[i].kind != eng::AudioRecord::Kind::OneShot) continue;
             if (all[i].clip == s.args[0].text) {
               r.soundCursor_ = i + 1;
               return true;
             }
             // Collects the clips that started but were not the wanted one, for the message.
             started += (started.empty() ? "" : ", ") + all[i].clip;
           }
           seen = "no clip \"" + s.args[0].text + "\" started (started: " + (started.empty() ? "none" : started) + ")";
           return false;
         });
#else
         r.driverMissing(false, "sound");
#endif
         return true;
       },
       true},
  };
  return rows;
}

// The row a line names: the longest name whose words begin the line.
int rowFor(const std::vector<Token>& words) {
  // For "set static Game.score 5" both "set" (one word) and "set static" (two words) fit, and the
  // longer one wins whatever their order in the table. Gives -1 when no row fits.
  int best = -1;
  size_t bestWords = 0;
  const auto& rows = table();
  for (size_t i = 0; i < rows.size(); ++i) {
    std::stringstream ss(rows[i].name);
    size_t n = 0;
    bool match = true;
    for (std::string w; ss >> w; ++n)
      if (n >= words.size() || words[n].quoted || words[n].text != w) {
        match = false;
        break;
      }
    if (match && n > bestWords) {
      best = static_cast<int>(i);
      bestWords = n;
    }
  }
  return best;
}

// The message for a line no row takes, listing what could follow its first word.
std::string unknownStep(const std::vector<Token>& words) {
  // Needs at least one word. For "pref foo" it lists what can follow pref: int, float, string,
  // delete, clear. If no longer name begins with the first word, that word itself is reported as
  // unknown.
  const std::string& first = words[0].text;
  std::string options;
  for (const Row& r : table()) {
    std::string name = r.name;
    if (name.rfind(first + " ", 0) != 0) continue;
    options += (options.empty() ? "" : ", ") + name.substr(first.size() + 1);
  }
  if (options.empty()) return "unknown command \"" + first + "\"";
  std::string second = words.size() > 1 ? words[1].text : "";
  return "unknown step \"" + first + (second.empty() ? "" : " " + second) + "\" (after " + first + ": " + options + ")";
}

ScenarioResult Runner::run() {
  for (const Step& s : script_.steps) {
    // Set before anything else, since a failure message takes its line number and text from here.
    step_ = &s;
    say("> " + s.source);
    // A recording keeps the steps that act between frames, to run them again at the same frame.
    if (auto* rec = replay::Recorder::active(); rec && replay::recordedAsLine(s.command)) rec->noteStep(s.raw);
    // No frame runs between two steps by itself, so "set" followed by "expect field" sees the
    // value before the game has had a chance to change it.
    if (!table()[s.row].run(*this, s)) {
      result_.aborted = true;
      break;
    }
    // The step during which the window closed has had its own say by now; this adds one failure
    // for the steps that are skipped.
    if (closed_) {
      fail("the window was closed; the rest of the scenario was not run");
      result_.aborted = true;
      break;
    }
    if (world_.sceneLoadPending()) frame();  // a scene asked for by the step takes effect
  }
  say(std::to_string(result_.passed) + " passed, " + std::to_string(result_.failed) + " failed");
  return result_;
}

}  // namespace

// Unlike run, writes no echo or summary, does not note the step for a recording and does not step
// a frame for a pending scene.
bool Runner::runOne(const Step& s) {
  step_ = &s;
  // The return value of a row says only whether to go on. Many rows record a failure and still
  // return true, so success is read from the failure count.
  const int failedBefore = result_.failed;
  const bool goOn = table()[s.row].run(*this, s);
  return goOn && result_.failed == failedBefore;
}

bool runStepLine(const std::string& line, eng::World& world, eng::PreferenceStore& prefs, std::string& error) {
  Step s;
  s.line = 1;
  s.raw = line;
  s.source = printable(trim(line));
  std::vector<Token> words;
  if (!tokenize(line, words, error)) return false;
  if (words.empty()) {
    error = "the step is empty";
    return false;
  }
  s.row = rowFor(words);
  if (s.row < 0) {
    error = unknownStep(words);
    return false;
  }
  const Row& row = table()[s.row];
  s.command = row.name;
  // Expectations are refused because a replay repeats actions and judges nothing; steps that a
  // recording would not keep as a line are refused with them.
  if (row.expectation || !replay::recordedAsLine(s.command)) {
    error = "\"" + s.command + "\" is not a step a replay runs";
    return false;
  }
  // The words of a name are parted by single spaces in the table, so "pref int" has one space and
  // two words, and the arguments start at word 2.
  size_t nameWords = static_cast<size_t>(std::count(s.command.begin(), s.command.end(), ' ')) + 1;
  s.args.assign(words.begin() + static_cast<long>(nameWords), words.end());
  if (std::string err = row.check(s); !err.empty()) {
    error = err;
    return false;
  }
  // A script without steps, which is here to give failure messages a file name: they begin with
  // "replay:1:". It is declared before the Runner because the Runner keeps a reference to it.
  Script script;
  script.file = "replay";
  // A step that would need a frame gets none: the replay steps the frames itself.
  Runner r(script, world, prefs, [](double) { return false; });
  // The frame function above has to be present even though it does nothing: with an empty one,
  // frame would step the world itself and move it out of step with the recording.
  if (r.runOne(s)) return true;
  error = "the step failed (see the log)";
  return false;
}

std::vector<StepUsage> scenarioSteps() {
  std::vector<StepUsage> out;
  // Keeps the order of the table, which groups related steps.
  for (const Row& r : table()) out.push_back({r.name, r.usage, r.expectation});
  return out;
}

bool parseScript(const std::string& input, const std::string& file, Script& out, std::vector<std::string>& errors) {
  out.file = file;
  out.steps.clear();
  // errors may already hold messages from other files, so success is judged by whether this call
  // added any.
  const size_t before = errors.size();
  auto error = [&](int line, const std::string& why) {
    errors.push_back(printable(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why));
  };
  // A byte-order mark some editors write is not part of the first line.
  std::string text = input.rfind("\xEF\xBB\xBF", 0) == 0 ? input.substr(3) : input;
  if (auto zero = text.find('\0'); zero != std::string::npos) {
    error(1 + static_cast<int>(std::count(text.begin(), text.begin() + zero, '\n')),
          "this is not a text file (a zero byte)");
    return false;
  }
  std::stringstream ss(text);
  std::string line;
  int number = 0;
  bool anyExpectation = false;
  while (std::getline(ss, line)) {
    ++number;
    Step s;
    s.line = number;
    s.raw = line;
    s.source = printable(trim(line));
    std::string err;
    std::vector<Token> words;
    if (!tokenize(line, words, err)) {
      error(number, err);
      // A bad line is skipped and the reading goes on, so one call reports the mistakes of the
      // whole file. When it returns false, out holds just the lines that passed and should not be
      // run.
      continue;
    }
    if (words.empty()) continue;
    s.row = rowFor(words);
    if (s.row < 0) {
      error(number, unknownStep(words));
      continue;
    }
    const Row& row = table()[s.row];
    s.command = row.name;
    size_t nameWords = static_cast<size_t>(std::count(s.command.begin(), s.command.end(), ' ')) + 1;
    s.args.assign(words.begin() + static_cast<long>(nameWords), words.end());
    // Besides testing the arguments, this fills in the numbers, limits and JSON text that the
    // row's run function will read, so a step can't be run without it.
    err = row.check(s);
    if (!err.empty()) {
      error(number, err);
      continue;
    }
    anyExpectation |= row.expectation;
    out.steps.push_back(std::move(s));
  }
  // Asked only when the lines themselves were fine: a mistyped line may have been the sole step or
  // expectation, and a second complaint would mislead.
  if (errors.size() == before && out.steps.empty()) error(0, "the scenario has no steps");
  else if (errors.size() == before && !anyExpectation)
    error(0, "the scenario has no expectation, so it could never fail (add an expect step)");
  return errors.size() == before;
}

bool parseScriptFile(const std::string& path, Script& out, std::vector<std::string>& errors) {
  std::error_code ec;
  // Tested first because on some systems a directory can be opened as a stream and then reads as
  // empty, which would be reported as a scenario without steps. The error code form does not throw
  // for a path that doesn't exist; that case is caught below.
  if (std::filesystem::is_directory(path, ec)) {
    errors.push_back(printable(path + ": is a directory, not a scenario file"));
    return false;
  }
  // Binary mode hands over the bytes as they are, so the parser itself sees byte-order marks, zero
  // bytes and carriage returns.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    errors.push_back(printable(path + ": cannot read the scenario file"));
    return false;
  }
  std::stringstream ss;
  // An empty file sets the fail flag on ss, but its text is still empty and parseScript reports it
  // as having no steps.
  ss << f.rdbuf();
  return parseScript(ss.str(), path, out, errors);
}

ScenarioResult runScript(const Script& script, eng::World& world, eng::PreferenceStore& prefs, const FrameStep& stepFrame) {
  // The Runner lives for this call alone, so its log sink and event listener are gone again when
  // the result is returned. An empty stepFrame makes it step the world directly.
  Runner r(script, world, prefs, stepFrame);
  return r.run();
}

}  // namespace gloom::app
