#include "app/game_runner.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/front_end.h"
#include "app/replay.h"
#include "app/scenario.h"
#include "engine/core/content_root.h"
#ifdef GLOOM_HAVE_ADS
#include "engine/ads/rewarded_card.h"
#endif
#include "engine/core/log.h"
#include "engine/core/quit_signal.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#ifdef GLOOM_HAVE_UI
#include "engine/input/input_system.h"
#endif
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#if GLOOM_HAVE_RENDER
#include "engine/render/render_system.h"
#endif

namespace gloom::app {

namespace {
constexpr double kDefaultSeconds = 5.0;
constexpr const char* kFirstScene = "Splash";

// What the user typed, quoted, shortened if it is long.
std::string shownAsTyped(const std::string& text) {
  return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

bool wholeNumber(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A time is a finite number of seconds above zero.
bool positiveSeconds(const std::string& text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0;
}
}  // namespace

// The menu's episode lists its levels on the gameplay scene's level spawner: that list is what
// --level may choose from.
std::optional<int> episodeLevelCount(const std::string& contentDir) {
  std::ifstream in(contentDir + "/scenes/GamePlay.json", std::ios::binary);
  if (!in) return std::nullopt;
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return std::nullopt;
  for (const auto& object : doc["objects"]) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (const auto& c : object["components"]) {
      if (c.is_object() && c.value("type", "") == "LevelSpawner" && c.contains("levelEp1") && c["levelEp1"].is_array()) {
        return static_cast<int>(c["levelEp1"].size());
      }
    }
  }
  return std::nullopt;
}

std::optional<int> parseOptions(int argc, char** argv, RunOptions& o) {
  CLI::App cli{"Gloomling: sneak through the haunted house and prank Gloomling."};
  cli.allow_extras();
  cli.add_flag("--headless", o.headless, "Run without a window, printing the debug log");
  auto* scene = cli.add_option("--scene", o.scene, "Play the named scene");
  // Both are checked below, after --content is known, so that a bad value gets one plain sentence.
  std::string levelText, secondsText;
  auto* level = cli.add_option("--level", levelText, "Start level N (1 to the number of levels) as the menu would");
  scene->excludes(level);
  auto* seconds = cli.add_option("--seconds", secondsText, "Game time to run for, in seconds above 0 (default 5)");
  auto* scenario = cli.add_option("--scenario", o.scenario, "Run a scenario script");
  auto* demo = cli.add_flag("--demo", o.demo, "Run the demo scenario");
  scenario->excludes(demo)->excludes(scene)->excludes(level);
  demo->excludes(scene)->excludes(level);
  auto* prefsOpt =
      cli.add_option("--prefs", o.prefs, "Preference store file (default: $GLOOMLING_PREFS, then the user data folder)");
  auto* seedOpt = cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--log", o.logFile,
                 "Also write the debug log to this file (the window's default: $XDG_STATE_HOME/gloomling/log.txt)");
  cli.add_flag("--verbose", o.verbose, "In the window, print every log line, not only warnings and errors");
  cli.add_option("--content", o.content, "Content folder")->check(CLI::ExistingDirectory);
  cli.add_option("--record", o.record, "Record the run (its start and every frame's input) to FILE, for --replay");
  auto* replayOpt = cli.add_option("--replay", o.replay,
                                   "Play back a recording made with --record, headless or in the window; "
                                   "it stops at the first frame that goes differently");
  replayOpt->excludes(scenario)->excludes(demo)->excludes(scene)->excludes(level)->excludes(seconds);
  // A replay starts from the seed and the store it recorded, and never writes the player's store.
  replayOpt->excludes(prefsOpt)->excludes(seedOpt);
  auto* replayShot = cli.add_option("--replay-screenshot", o.replayScreenshot,
                                    "With --replay in the window: a picture of the last frame played");
  replayShot->needs(replayOpt);
  cli.add_flag("--can-open-window", o.canOpenWindow,
               "Exit 0 if a desktop front-end is linked and a window can be opened, 1 otherwise");
  if (const FrontEnd* fe = desktopFrontEnd(); fe && !fe->optionsHelp.empty())
    cli.footer("Window options:\n" + fe->optionsHelp);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (level->count() > 0) {
    const std::optional<int> count = episodeLevelCount(o.content);
    int n = 0;
    if (!wholeNumber(levelText, n) || n < 1 || (count && n > *count)) {
      if (count) {
        std::fprintf(stderr, "gloomling: --level takes a level from 1 to %d, not %s.\n", *count,
                     shownAsTyped(levelText).c_str());
      } else {
        std::fprintf(stderr, "gloomling: --level takes a whole number from 1, not %s.\n", shownAsTyped(levelText).c_str());
      }
      return 2;
    }
    o.level = n;
  }
  if (seconds->count() > 0) {
    double t = 0;
    if (!positiveSeconds(secondsText, t)) {
      std::fprintf(stderr, "gloomling: --seconds takes a finite number of seconds above 0, not %s.\n",
                   shownAsTyped(secondsText).c_str());
      return 2;
    }
    o.seconds = t;
  }
  o.frontEndArgs = cli.remaining();
  if (const FrontEnd* fe = desktopFrontEnd(); fe && fe->takeOptions) {
    std::string error;
    if (!fe->takeOptions(o.frontEndArgs, error)) {
      std::fprintf(stderr, "gloomling: %s\n", error.c_str());
      return 2;
    }
  }
  if (!o.frontEndArgs.empty()) {
    std::fprintf(stderr, "gloomling: unknown option %s (see --help)\n", o.frontEndArgs[0].c_str());
    return 2;
  }
  return std::nullopt;
}

std::string defaultLogPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state) return std::string(state) + "/gloomling/log.txt";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/state/gloomling/log.txt";
  return {};
}

bool routeLog(const RunOptions& o, bool windowed, std::string& error) {
  const bool quietConsole = windowed && o.scenario.empty() && !o.demo;
  eng::log::setStdoutLevel(quietConsole && !o.verbose ? eng::LogLevel::Warning : eng::LogLevel::Info);
  std::string path = o.logFile;
  if (path.empty() && quietConsole) path = defaultLogPath();
  if (path.empty()) return true;
  if (o.logFile.empty()) {
    // The default folder may not exist yet on a fresh account.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  }
  if (!eng::log::setFile(path)) {
    error = "cannot write the log file " + path;
    return false;
  }
  return true;
}

std::string demoScenarioPath(const RunOptions& o) { return o.content + "/scenarios/demo.scenario"; }

namespace {

// A store of this process's own in the temporary folder, removed with its journal at the end.
// The store used before comes back afterwards, for callers that run the game again in-process.
struct ScratchStore {
  std::string path, before = eng::PreferenceStore::defaultPath();
  ScratchStore() {
    std::error_code ec;
    path = (std::filesystem::temp_directory_path(ec) / ("gloomling-replay-" + std::to_string(getpid()) + ".sqlite")).string();
    removeAll();
  }
  ~ScratchStore() {
    eng::prefs().close();
    removeAll();
    eng::PreferenceStore::setDefaultPath(before);
  }
  void removeAll() const {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
  }
};

// Keeps frames of 1/60 s at the pace of the clock: waits when ahead, and after a stall goes on from
// now rather than catching up in a burst. The clock only says when a frame is shown.
struct Pace {
  std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
  void wait() {
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(replay::kFrameSeconds));
    next += frame;
    const auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else if (now - next > 10 * frame) next = now;
  }
};

// Plays a recording from its start, headless or frame by frame in the window. 0 when every frame
// went as recorded, 1 otherwise (the log says at which frame and how).
int playBack(const replay::Recording& rec, const RunOptions& o, eng::World& world, eng::PreferenceStore& prefs,
             bool headless, const FrontEnd* fe, const int& failedLoads) {
  eng::log::info("Replaying " + o.replay + ": " + std::to_string(rec.frames.size()) + " frames recorded by build " +
                 rec.build + (rec.start.scenario.empty() ? "" : " from the scenario " + rec.start.scenario));
  auto begin = [&](std::string& error) {
    if (rec.start.level > 0) {
      std::string why = "starting a level is not available in this build";
      auto& startLevel = eng::automation::drivers().startLevel;
      if (!startLevel || !startLevel(world, rec.start.level, why)) {
        error = "the recorded level " + std::to_string(rec.start.level) + " could not be started: " + why;
        return false;
      }
    } else if (!rec.start.scene.empty() && !world.loadSceneNow(rec.start.scene)) {
      error = "the recorded scene \"" + rec.start.scene + "\" could not be loaded";
      return false;
    }
    return true;
  };
  auto body = [&](const FrameStep& windowStep) {
    // In the window a replay is watched at the pace it was played: frames wait for the clock (never
    // the other way round); headless it runs as fast as it can.
    FrameStep step = windowStep;
    if (windowStep) step = [&windowStep, pace = Pace{}](double dt) mutable {
        const bool more = windowStep(dt);
        pace.wait();
        return more;
      };
    // With --record, the replay is written down as it played: the same start and input, with what
    // this build saw at each frame (two builds, or two machines, compared frame by frame).
    replay::Recording seen = rec;
    seen.build = replay::buildVersion();
    const replay::PlayResult r = replay::play(rec, world, prefs, step, [&](int frame, const replay::Check& c) {
      if (frame < static_cast<int>(seen.frames.size())) seen.frames[static_cast<size_t>(frame)].at = c;
      else seen.end = c;
    }, begin);
    if (!o.record.empty()) {
      seen.frames.resize(static_cast<size_t>(r.framesPlayed));
      if (!r.matched) seen.end = {};
      std::string error;
      if (!replay::writeFile(o.record, seen, error)) eng::log::error(error);
    }
    if (!o.replayScreenshot.empty()) {
      std::string error = "screenshots need the window build";
      auto& shot = eng::automation::drivers().screenshot;
      if (headless || !shot || !shot(world, o.replayScreenshot, error))
        eng::log::error("no picture of the replay's end: " + error);
    }
    if (!r.matched) {
      eng::log::error("the replay did not match its recording: " + r.error);
      return 1;
    }
    eng::log::info("The replay matched its recording: " + std::to_string(r.framesPlayed) + " frames, ending with " +
                   replay::describe(rec.end));
    return failedLoads > 0 ? 1 : 0;
  };
  if (!headless && fe && fe->runDriven) return fe->runDriven(world, o, body);
  return body({});
}

}  // namespace

int runGame(const RunOptions& o) {
  const FrontEnd* fe = desktopFrontEnd();
  if (o.canOpenWindow) {
    std::string why = "no desktop front-end is linked into this build";
    bool can = fe && fe->canOpenWindow && fe->canOpenWindow(&why);
    std::printf("%s\n", can ? "a window can be opened" : why.c_str());
    return can ? 0 : 1;
  }

  // From here a termination signal ends the run the ordinary way, with the final save.
  eng::clearQuitSignal();
  eng::installQuitSignalHandlers();
  eng::setContentRoot(o.content);

  // The console and the log file are chosen once it is known whether a window opens.
  struct CloseLog {
    ~CloseLog() {
      eng::log::setFile("");
      eng::log::setStdoutLevel(eng::LogLevel::Info);
    }
  } closeLog;
  if (!o.logFile.empty() && !eng::log::setFile(o.logFile)) {
    std::fprintf(stderr, "gloomling: cannot write the log file %s\n", o.logFile.c_str());
    return 2;
  }

  // A script is checked whole before anything runs.
  Script script;
  const std::string scenarioPath = o.demo ? demoScenarioPath(o) : o.scenario;
  if (!scenarioPath.empty()) {
    std::vector<std::string> errors;
    if (!parseScriptFile(scenarioPath, script, errors)) {
      for (const auto& e : errors) eng::log::error(e);
      eng::log::error("the scenario was not run: " + std::to_string(errors.size()) + " error(s)");
      return 2;
    }
  }

  // A recording is read and checked whole before anything runs.
  replay::Recording playback;
  const bool replaying = !o.replay.empty();
  if (replaying) {
    const replay::ReadResult read = replay::readFile(o.replay, playback);
    if (!read.ok) {
      eng::log::error("the replay " + printable(o.replay) + " was not played: " + read.message());
      return 2;
    }
  }

  bool headless = o.headless;
  if (!headless) {
    std::string why = "no desktop front-end is linked into this build";
    if (!fe || !fe->canOpenWindow || !fe->canOpenWindow(&why)) {
      eng::log::info("Cannot open a window (" + why + "): running headless.");
      headless = true;
    }
  }
  if (!headless) {
    std::string error;
    if (!routeLog(o, true, error)) {
      // A default log folder that cannot be written costs the file copy, not the game.
      if (!o.logFile.empty()) {
        std::fprintf(stderr, "gloomling: %s\n", error.c_str());
        return 2;
      }
      eng::log::warning("The debug log is not kept in a file: " + error);
    }
  }

  // A replay plays on a scratch copy of the recorded store: watching one changes no progress.
  std::optional<ScratchStore> scratch;
  if (replaying) {
    scratch.emplace();
    eng::random().setSeed(playback.start.seed);
    eng::PreferenceStore::setDefaultPath(scratch->path);
  } else {
    // A recording names its seed, the generator's own when none was given.
    if (o.seed || !o.record.empty()) eng::random().setSeed(o.seed.value_or(replay::kDefaultSeed));
    if (!o.prefs.empty()) eng::PreferenceStore::setDefaultPath(o.prefs);
  }
  eng::PreferenceStore& prefs = eng::prefs();
  if (replaying) replay::prepare(playback, prefs);
  replay::Start start;
  if (!o.record.empty()) {
    start.seed = o.seed.value_or(replay::kDefaultSeed);
    start.scenario = scenarioPath.empty() ? "" : std::filesystem::path(scenarioPath).filename().string();
    if (scenarioPath.empty()) {
      if (o.level) start.level = *o.level;
      else start.scene = o.scene.empty() ? kFirstScene : o.scene;
    }
    start.store = replay::snapshotOf(prefs);
  }

  eng::SceneLoader loader(o.content);  // outlives the world, whose scene source it is
  eng::World world;
  int failedLoads = 0;
  loader.installAsSceneSource(world, [&](const std::string&, const eng::LoadReport&) { ++failedLoads; });
  world.getOrAddSystem<eng::PrefsSaveSystem>(prefs);
#ifdef GLOOM_HAVE_UI
  // The input system is made first in every run (the window's front-end makes it at once too): a
  // recording hooks into it, and the systems' order, which sets the order of their work in a frame,
  // is then the same whether a run is recorded, replayed or neither.
  eng::inputOf(world);
#endif
#if GLOOM_HAVE_RENDER
  // Nothing is drawn without a window: the render step keeps telling objects when they come into
  // view, but builds no draw lists.
  if (headless) eng::RenderSystem::of(world).setBuildDrawList(false);
#endif

  // A recording is written as the run goes; one that cannot be written would lose the run, so it
  // is found out before the run starts. A replay's own recording is written at its end.
  std::ofstream recordOut;
  if (!o.record.empty()) {
    recordOut.open(o.record, std::ios::binary | (replaying ? std::ios::app : std::ios::trunc));
    if (!recordOut) {
      eng::log::error("cannot write the recording " + printable(o.record) + ": the run was not started");
      return 2;
    }
    if (replaying) recordOut.close();
  }
  std::optional<replay::Recorder> recorder;
  // The recording ends with the run's last frame, before the window closes and the game is told
  // the app quits: a replay ends there too.
  std::optional<replay::Recording> recorded;
  int unevenFrames = 0;
  size_t recordedFrames = 0;
  auto endRecording = [&] {
    if (!recorder || recorded) return;
    unevenFrames = recorder->unevenFrames();
    recordedFrames = recorder->frames();
    recorded = recorder->finish();
  };

  int code = 0;
#ifdef GLOOM_HAVE_ADS
  // Scenarios end each video with a step; a window shows a card that counts down; other headless
  // runs keep the provider that plays every video to the end at once. A replay shows its videos as
  // the recorded run did, in the window or not: the card counts down in game time, so a window
  // session's videos replay headless too.
  const std::string videos = replaying ? playback.start.videos
                             : !scenarioPath.empty() ? "scripted"
                             : !headless             ? "card"
                                                     : "";
  if (videos == "scripted") eng::ads::useScriptedProvider();
  else if (videos == "card") eng::ads::setProvider(std::make_unique<eng::ads::RewardedCardProvider>(5.0f));
  start.videos = videos;
#endif
  if (!o.record.empty() && !replaying) recorder.emplace(world, start, &recordOut);
  if (replaying) {
    code = playBack(playback, o, world, prefs, headless, fe, failedLoads);
  } else if (!scenarioPath.empty()) {
    auto play = [&](const FrameStep& step) {
      ScenarioResult r = runScript(script, world, prefs, step);
      endRecording();
      return (r.failed > 0 || r.aborted || failedLoads > 0 || !world.buildFailures().empty()) ? 1 : 0;
    };
    // In the window the scenario runs frame by frame on screen, so that its screenshots show it.
    if (!headless && fe->runDriven) code = fe->runDriven(world, o, play);
    else code = play({});
  } else {
    bool started;
    if (o.level) {
      std::string error = "starting a level is not available in this build";
      auto& start = eng::automation::drivers().startLevel;
      started = start && start(world, *o.level, error);
      if (!started) eng::log::error("level " + std::to_string(*o.level) + " could not be started: " + error);
    } else {
      started = world.loadSceneNow(o.scene.empty() ? kFirstScene : o.scene);
    }
    if (!started) {
      code = 1;
    } else if (headless) {
      // As World::runFor, but a quit asked for by the game (the menu's quit button) or by a signal
      // ends the run, and so does a level that could not be built: there is nothing to play.
      const double end = world.time().unscaledTimePrecise() + o.seconds.value_or(kDefaultSeconds) - 1e-9;
      while (world.time().unscaledTimePrecise() < end && !world.quitRequested() && world.buildFailures().empty()) {
        if (eng::quitSignalReceived()) {
          world.requestQuit();
          break;
        }
        world.step();
      }
      code = failedLoads > 0 || !world.buildFailures().empty() ? 1 : 0;
    } else if (recorder) {
      // A recorded window session steps whole 1/60 s frames at the pace of the clock: the wall
      // clock times the frames but never changes what one holds, so the replay matches.
      code = fe->runDriven(world, o, [&](const FrontEnd::StepFrame& step) {
        const long limit = o.seconds ? std::lround(*o.seconds / replay::kFrameSeconds) : -1;
        Pace pace;
        for (long n = 0; (limit < 0 || n < limit) && !world.quitRequested(); ++n) {
          if (eng::quitSignalReceived()) {
            world.requestQuit();
            break;
          }
          if (!step(replay::kFrameSeconds)) break;
          pace.wait();
        }
        endRecording();
        return 0;
      });
      if (failedLoads > 0 && code == 0) code = 1;
    } else {
      code = fe->run(world, o);
      if (failedLoads > 0 && code == 0) code = 1;
    }
  }
  if (recorder) {
    endRecording();
    recorder.reset();
    recordOut.close();
    if (!recordOut) {
      eng::log::error("the recording " + printable(o.record) + " could not be written whole");
      if (code == 0) code = 1;
    } else {
      eng::log::info("Recorded " + std::to_string(recordedFrames) + " frames to " + o.record + " (build " +
                     recorded->build + ")");
      if (unevenFrames > 0)
        eng::log::warning(std::to_string(unevenFrames) +
                          " recorded frame(s) were not 1/60 s long: a replay will not match");
    }
  }
  if (failedLoads > 0) eng::log::error(std::to_string(failedLoads) + " scene load(s) failed during the run");
  // The window has said so already, on its way back to the menu.
  if (headless) {
    for (const std::string& why : world.buildFailures()) eng::log::error("the level could not be built: " + why);
  }
  if (eng::quitSignalReceived()) {
    eng::log::info(std::string("Quitting on ") + (eng::quitSignalNumber() == SIGINT ? "SIGINT" : "SIGTERM") +
                   ": saving the progress");
  }
  world.notifyAppQuit();
  // A lock held by another process is waited for (the store's lock wait) twice before the last
  // changes count as lost.
  if (!prefs.save() && !prefs.save()) {
    eng::log::error("the progress of this run was not saved to " + prefs.path() + " (" + prefs.lastWriteError() + ")");
    if (headless && code == 0) code = 1;
  }
  return code;
}

}  // namespace gloom::app
