#pragma once
// Recordings of a run and their playback. A recording keeps what a run started from (the seed, the
// scene or level, every value of the preference store) and, frame by frame, what came in: the
// input the input layer was fed (pointer, keys, walking axes, the gamepad stick), the scripted
// stick and look pad, the steps of a scenario that act on the game, and a scripted walk's moves.
// With each frame it keeps where the player and Gloomling stood and the design events, so that a
// playback notices the first frame that went differently.
//
// The file is text, one JSON record a line, each line closed by a check value that covers every
// line before it: a file cut short or edited is refused before anything runs, naming the frame
// where reading stopped. A file of another format or another build is refused naming both.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#ifdef GLOOM_HAVE_UI
#include "engine/input/input_state.h"
#endif

namespace eng {
class World;
class GameObject;
class PreferenceStore;
}  // namespace eng

namespace gloom::app::replay {

constexpr int kFormatVersion = 1;
// Every recorded frame is this long: a replay steps the same frames.
constexpr double kFrameSeconds = 1.0 / 60.0;
// The generator's seed when a run names none (eng::Random's own starting seed).
constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;

// The build a recording came from: the game's version and the commit it was built from.
std::string buildVersion();

#ifndef GLOOM_HAVE_UI
// Builds without the input module record no fed input.
struct FedInput {
  enum Kind { PDown, PMove, PUp, KDown, KUp, Axes, Scroll, Stick };
  Kind kind = PDown;
  int id = 0;
  eng::Vec2 v;
  std::string key;
};
#else
using FedInput = eng::FedInput;
#endif

struct StoredValue {
  enum Kind { Int, Float, String };
  std::string key;
  Kind kind = Int;
  int32_t i = 0;
  float f = 0;
  std::string s;
  bool operator==(const StoredValue&) const = default;
};

struct Start {
  uint64_t seed = kDefaultSeed;
  std::string scene;     // the scene the run opened by name
  int level = 0;         // the level the run started at (0: none)
  std::string scenario;  // the scenario played, for the reader (its acting steps are in the frames)
  std::string videos;    // how rewarded videos were shown: "scripted", "card", or "" (at once)
  std::vector<StoredValue> store;
};

struct Action {
  enum Kind { Step, Stick, Look, Move, Press };
  Kind kind = Step;
  std::string line;  // Step: a scenario line, run again as written; Press: the button's object name
  eng::Vec3 v;       // Stick, Look: x and y; Move: the walk's displacement; Press: x 1 down, 0 up
};

// Where things stood as a frame began (before its input), and the design events since the last one.
struct Check {
  std::optional<eng::Vec3> player, enemy;
  std::vector<std::string> events;
  bool operator==(const Check&) const = default;
};

struct Frame {
  std::vector<Action> actions;  // between the previous frame and this one
  std::vector<FedInput> input;  // what the input layer was fed for this frame
  Check at;
};

struct Recording {
  int format = kFormatVersion;
  std::string build;
  Start start;
  std::vector<Frame> frames;
  std::vector<Action> endActions;  // after the last frame
  Check end;
};

// The file's text, and reading it back. A refused file gives the reason and the frame where reading
// stopped (-1: in the header or start, before any frame).
std::string toText(const Recording& r);
struct ReadResult {
  bool ok = false;
  std::string reason;
  int frame = -1;
  // "reason (reading stopped at frame N)" or "... in the header".
  std::string message() const;
};
ReadResult fromText(const std::string& text, Recording& out);
ReadResult readFile(const std::string& path, Recording& out);
bool writeFile(const std::string& path, const Recording& r, std::string& error);

// The store's values, sorted by key; and a store emptied and filled with them.
std::vector<StoredValue> snapshotOf(const eng::PreferenceStore& store);
void restore(eng::PreferenceStore& store, const std::vector<StoredValue>& values);

// Records the world from now on. One at a time: the scenario runner and the player's walks report
// to the active one. Ending it (finish or destruction) takes its hooks out again.
class Recorder {
 public:
  // With `out`, the file is written as the run goes (header and start now, each frame as it ends,
  // the end at finish) and frames are not kept: finish then gives the start and end only.
  Recorder(eng::World& world, Start start, std::ostream* out = nullptr);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  static Recorder* active();

  // A scenario step that acts on the game, about to run.
  void noteStep(const std::string& line);
  void noteAction(Action a);
  // Takes the last state, unhooks, and gives the recording. Frames not 1/60 s long are counted in
  // `unevenFrames` (a replay of such a run does not match).
  Recording finish();
  int unevenFrames() const { return uneven_; }
  // Frames recorded so far.
  size_t frames() const;

 private:
  void noteHeld(Action::Kind kind);
  void sampleHeld(Action::Kind kind);
  struct Impl;
  Impl* impl_;
  int uneven_ = 0;
};

// A scenario row whose steps a recording keeps as lines: they act on the game at once, between frames.
bool recordedAsLine(const std::string& command);

// A scripted walk's move of the player (through its character mover when it has one). The active
// recording keeps it.
void movePlayer(eng::GameObject& player, eng::Vec3 delta);

// Plays a recording on `world` (its scene source set, the store already restored and the generator
// seeded by the caller, see prepare). `stepFrame` steps one frame (empty: world.step). Stops at the
// first frame that does not match; `error` says which and how. `onFrame` sees every frame played.
struct PlayResult {
  bool matched = false;
  int framesPlayed = 0;
  std::string error;
};
// `begin` opens the recorded scene or level, once play is listening for the events it sends.
PlayResult play(const Recording& r, eng::World& world, eng::PreferenceStore& prefs,
                const std::function<bool(double)>& stepFrame = {},
                const std::function<void(int frame, const Check& seen)>& onFrame = {},
                const std::function<bool(std::string& error)>& begin = {});
// The start: seed and store as recorded.
void prepare(const Recording& r, eng::PreferenceStore& prefs);

// What a frame's check saw, for messages.
std::string describe(const Check& c);

}  // namespace gloom::app::replay
