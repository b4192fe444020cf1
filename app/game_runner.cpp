#include "app/game_runner.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/front_end.h"
#include "app/scenario.h"
#ifdef GLOOM_HAVE_ADS
#include "engine/ads/rewarded_card.h"
#endif
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/automation.h"
#include "engine/data/scene_loader.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/prefs_system.h"
#if GLOOM_HAVE_RENDER
#include "engine/render/render_system.h"
#endif

namespace gloom::app {

namespace {
constexpr double kDefaultSeconds = 5.0;
constexpr const char* kFirstScene = "Menu";
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, RunOptions& o) {
  CLI::App cli{"Gloomling: sneak through the haunted house and prank Gloomling."};
  cli.allow_extras();
  cli.add_flag("--headless", o.headless, "Run without a window, printing the debug log");
  auto* scene = cli.add_option("--scene", o.scene, "Play the named scene");
  auto* level = cli.add_option("--level", o.level, "Start level N as the menu would")->check(CLI::PositiveNumber);
  scene->excludes(level);
  cli.add_option("--seconds", o.seconds, "Game time to run for (default 5)")->check(CLI::NonNegativeNumber);
  auto* scenario = cli.add_option("--scenario", o.scenario, "Run a scenario script");
  auto* demo = cli.add_flag("--demo", o.demo, "Run the demo scenario");
  scenario->excludes(demo)->excludes(scene)->excludes(level);
  demo->excludes(scene)->excludes(level);
  cli.add_option("--prefs", o.prefs, "Preference store file (default: $GLOOMLING_PREFS, then the user data folder)");
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--log", o.logFile, "Also write the debug log to this file");
  cli.add_option("--content", o.content, "Content folder")->check(CLI::ExistingDirectory);
  cli.add_flag("--can-open-window", o.canOpenWindow,
               "Exit 0 if a desktop front-end is linked and a window can be opened, 1 otherwise");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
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

std::string demoScenarioPath(const RunOptions& o) { return o.content + "/scenarios/demo.scenario"; }

int runGame(const RunOptions& o) {
  const FrontEnd* fe = desktopFrontEnd();
  if (o.canOpenWindow) {
    std::string why = "no desktop front-end is linked into this build";
    bool can = fe && fe->canOpenWindow && fe->canOpenWindow(&why);
    std::printf("%s\n", can ? "a window can be opened" : why.c_str());
    return can ? 0 : 1;
  }

  if (!o.logFile.empty() && !eng::log::setFile(o.logFile)) {
    std::fprintf(stderr, "gloomling: cannot write the log file %s\n", o.logFile.c_str());
    return 2;
  }
  struct CloseLog {
    ~CloseLog() { eng::log::setFile(""); }
  } closeLog;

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

  bool headless = o.headless;
  if (!headless) {
    std::string why = "no desktop front-end is linked into this build";
    if (!fe || !fe->canOpenWindow || !fe->canOpenWindow(&why)) {
      eng::log::info("Cannot open a window (" + why + "): running headless.");
      headless = true;
    }
  }

  if (o.seed) eng::random().setSeed(*o.seed);
  if (!o.prefs.empty()) eng::PreferenceStore::setDefaultPath(o.prefs);
  eng::PreferenceStore& prefs = eng::prefs();

  eng::SceneLoader loader(o.content);  // outlives the world, whose scene source it is
  eng::World world;
  int failedLoads = 0;
  loader.installAsSceneSource(world, [&](const std::string&, const eng::LoadReport&) { ++failedLoads; });
  world.getOrAddSystem<eng::PrefsSaveSystem>(prefs);
#if GLOOM_HAVE_RENDER
  // Nothing is drawn without a window: the render step keeps telling objects when they come into
  // view, but builds no draw lists.
  if (headless) eng::RenderSystem::of(world).setBuildDrawList(false);
#endif

  int code = 0;
#ifdef GLOOM_HAVE_ADS
  // Scenarios end each video with a step; a window shows a card that counts down; other headless
  // runs keep the provider that plays every video to the end at once.
  if (!scenarioPath.empty()) eng::ads::useScriptedProvider();
  else if (!headless) eng::ads::setProvider(std::make_unique<eng::ads::RewardedCardProvider>(5.0f));
#endif
  if (!scenarioPath.empty()) {
    auto play = [&](const FrameStep& step) {
      ScenarioResult r = runScript(script, world, prefs, step);
      return (r.failed > 0 || r.aborted || failedLoads > 0) ? 1 : 0;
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
      // As World::runFor, but a quit asked for by the game (the menu's quit button) ends the run.
      const double end = world.time().unscaledTimePrecise() + o.seconds.value_or(kDefaultSeconds) - 1e-9;
      while (world.time().unscaledTimePrecise() < end && !world.quitRequested()) world.step();
      code = failedLoads > 0 ? 1 : 0;
    } else {
      code = fe->run(world, o);
      if (failedLoads > 0 && code == 0) code = 1;
    }
  }
  if (failedLoads > 0) eng::log::error(std::to_string(failedLoads) + " scene load(s) failed during the run");
  world.notifyAppQuit();
  prefs.save();
  return code;
}

}  // namespace gloom::app
