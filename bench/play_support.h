#pragma once
// Playing scripts of the scenario language from the benchmarks, as `gloomling --headless --scenario`
// plays them, with every frame timed: a fresh store and the game's launch values for each play,
// rewarded videos that wait for the script's steps, and nothing printed.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_system.h"
#include "game/constant.h"
#ifdef GLOOM_HAVE_ADS
#include "engine/ads/ads.h"
#endif

namespace play_support {

// The frames of a play, each frame's wall time in seconds, and where scenes were loaded.
struct FrameTimes {
  std::vector<double> seconds;
  std::vector<bool> afterLoad;  // the frame follows a scene load closely (building, first frames)
  double gameSeconds = 0;
  // The slowest frame outside the loads, and the first log line the game wrote in it (what
  // happened then), for telling a one-off spike from steady work.
  double slowest = 0;
  double slowestAt = 0;  // game seconds
  std::string slowestLog;
};

// A frame step that times world.step() and marks the frames within `settle` frames of a scene load.
class TimedFrames {
 public:
  TimedFrames(eng::World& w, FrameTimes& out, int settle = 30) : world_(w), out_(out), settle_(settle) {
    sink_ = eng::log::addSink([this](const eng::LogLine& l) {
      if (frameLog_.empty()) frameLog_ = l.text;
    });
  }
  ~TimedFrames() { eng::log::removeSink(sink_); }
  TimedFrames(const TimedFrames&) = delete;
  TimedFrames& operator=(const TimedFrames&) = delete;
  gloom::app::FrameStep step() {
    return [this](double dt) {
      const uint64_t loads = world_.sceneLoadCount();
      frameLog_.clear();
      const auto t0 = std::chrono::steady_clock::now();
      world_.step(dt);
      const auto t1 = std::chrono::steady_clock::now();
      if (world_.sceneLoadCount() != loads || loads != seenLoads_) {
        seenLoads_ = world_.sceneLoadCount();
        sinceLoad_ = 0;
      }
      const double took = std::chrono::duration<double>(t1 - t0).count();
      const bool afterLoad = sinceLoad_++ < settle_;
      out_.seconds.push_back(took);
      out_.afterLoad.push_back(afterLoad);
      out_.gameSeconds += dt;
      if (!afterLoad && took > out_.slowest) {
        out_.slowest = took;
        out_.slowestAt = out_.gameSeconds;
        out_.slowestLog = frameLog_;
      }
      return true;
    };
  }

 private:
  eng::World& world_;
  FrameTimes& out_;
  int settle_;
  uint64_t seenLoads_ = 0;
  int sinceLoad_ = 1 << 30;
  int sink_ = -1;
  std::string frameLog_;
};

// The busiest stretch of a play: the highest mean frame time over `window` consecutive frames that
// do not follow a scene load closely, and the single slowest such frame.
struct Busiest {
  double windowMean = 0;  // seconds per frame
  size_t windowStart = 0;
  double slowestFrame = 0;
  size_t framesCounted = 0;
};
inline Busiest busiest(const FrameTimes& f, size_t window = 60) {
  Busiest b;
  double sum = 0;
  size_t run = 0;  // frames in the current stretch without a load
  for (size_t i = 0; i < f.seconds.size(); ++i) {
    if (f.afterLoad[i]) {
      sum = 0;
      run = 0;
      continue;
    }
    ++b.framesCounted;
    b.slowestFrame = std::max(b.slowestFrame, f.seconds[i]);
    sum += f.seconds[i];
    if (++run > window) sum -= f.seconds[i - window];
    if (run >= window && sum / static_cast<double>(window) > b.windowMean) {
      b.windowMean = sum / static_cast<double>(window);
      b.windowStart = i + 1 - window;
    }
  }
  return b;
}

// Everything a play starts from: the store emptied, the globals at their launch values, the seed.
struct Play {
  eng::SceneLoader loader;
  eng::World world;
  // `store` names a store of its own (a forked process must not share its parent's open file).
  explicit Play(const std::string& store = {}) {
    static const std::string shared = bench_support::scratch("play") + "/prefs.sqlite";
    const std::string& path = store.empty() ? shared : store;
    eng::log::setStdout(false);
    eng::PreferenceStore::setDefaultPath(path);
    if (!eng::prefs().isOpen()) eng::prefs().open(path);  // closed before a fork
    eng::prefs().deleteAll();
    Constant::ResetToLaunchValues();
    eng::random().setSeed(7);
#ifdef GLOOM_HAVE_ADS
    eng::ads::useScriptedProvider();
#endif
    loader.installAsSceneSource(world);
    // As the headless runner: objects still hear when they come into view, but nothing is drawn.
    eng::RenderSystem::of(world).setBuildDrawList(false);
  }
  // Runs a script on this play's world; false (with the reason) if it did not parse or did not pass.
  bool run(const gloom::app::Script& script, const gloom::app::FrameStep& step, std::string& why) {
    const auto r = gloom::app::runScript(script, world, eng::prefs(), step);
    if (r.aborted || r.failed > 0) {
      why = script.file + ": " + std::to_string(r.failed) + " expectation(s) failed" + (r.aborted ? ", aborted" : "");
      return false;
    }
    return true;
  }
  bool run(const std::string& text, const std::string& name, const gloom::app::FrameStep& step, std::string& why) {
    gloom::app::Script script;
    std::vector<std::string> errors;
    if (!gloom::app::parseScript(text, name, script, errors)) {
      why = errors.empty() ? name + ": does not parse" : errors.front();
      return false;
    }
    return run(script, step, why);
  }
};

inline std::string contentDir() { return std::string(GLOOM_SOURCE_DIR) + "/content"; }

inline std::string twoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The level's own win scenario (scenarios/levels/levelNN_win.scenario), else the first shipped
// scenario, by name, that starts level `n` and expects its "Level completedN" event.
inline std::optional<std::filesystem::path> winScenario(int n) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(contentDir()) / "scenarios";
  const fs::path own = dir / "levels" / ("level" + twoDigits(n) + "_win.scenario");
  if (fs::exists(own)) return own;
  std::vector<fs::path> candidates;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".scenario") candidates.push_back(e.path());
  std::sort(candidates.begin(), candidates.end());
  const std::string level = std::to_string(n);
  const std::regex starts("(^|\\n)[ \\t]*level[ \\t]+" + level + "[ \\t]*(#|\\r|\\n)");
  const std::regex wins("(^|\\n)[ \\t]*expect event \"Level completed" + level + "\"");
  for (const auto& p : candidates) {
    const std::string text = readFile(p);
    if (std::regex_search(text, starts) && std::regex_search(text, wins)) return p;
  }
  return std::nullopt;
}

}  // namespace play_support
