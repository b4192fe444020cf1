// Registers the desktop front-end with the game executable: `gloomling` without --headless opens
// the window, takes the desktop options (--screenshot, --frames, --fullscreen, ...), pauses and saves
// the store when the window loses focus, and saves it again on quit.
#if GLOOM_DESKTOP_HAVE_APP

#include <cmath>
#include <filesystem>
#include <string>

#include "app/front_end.h"
#include "app/game_runner.h"
#include "desktop/desktop_args.h"
#include "desktop/front_end.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/data/automation.h"

#if GLOOM_DESKTOP_HAVE_PREFS
#include "engine/prefs/preference_store.h"
#endif
#if GLOOM_DESKTOP_HAVE_PLATFORM
#include "engine/platform/platform.h"
#endif

namespace eng::desktop {
namespace {

constexpr const char* kMenuScene = "Menu";

// The desktop options of a run, from the command line.
DesktopOptions optionsFor(const gloom::app::RunOptions& run);

DesktopOptions& pending() {
  static DesktopOptions o;
  return o;
}

void saveStore() {
#if GLOOM_DESKTOP_HAVE_PREFS
  eng::prefs().save();
#endif
}

DesktopOptions optionsFor(const gloom::app::RunOptions& run) {
  DesktopOptions o = pending();
  o.contentDir = run.content;
  // The clips are build output (the sound tool makes them from the descriptions), as the drawn
  // pictures are: another content folder that holds clips of its own (sounds/*.wav) plays those,
  // otherwise the build's.
  std::error_code ec;
  if (!std::filesystem::equivalent(run.content, eng::builtInContentRoot(), ec)) {
    const std::filesystem::path sounds = std::filesystem::path(run.content) / "sounds";
    for (const auto& e : std::filesystem::directory_iterator(sounds, ec)) {
      if (e.path().extension() == ".wav") {
        o.soundsDir = sounds.string();
        break;
      }
    }
  }
  o.onPause = saveStore;
  o.onQuit = saveStore;
  return o;
}

const bool registered = [] {
  gloom::app::FrontEnd f;
  f.name = "desktop";
  f.canOpenWindow = [](std::string* why) { return canOpenWindow(why); };
  f.takeOptions = [](std::vector<std::string>& args, std::string& error) {
    return takeDesktopOptions(args, pending(), error);
  };
  f.optionsHelp = desktopOptionsHelp();
  f.run = [](eng::World& world, const gloom::app::RunOptions& run) {
    DesktopOptions o = optionsFor(run);
    // A level or house that could not be built leaves nothing to play: back to the menu, with the
    // reason on the log.
    o.onControls = [next = o.onControls, seen = size_t{0}](eng::World& w, const Controls& c) mutable {
      if (next) next(w, c);
      const auto& failures = w.buildFailures();
      if (failures.size() <= seen) return;
      for (size_t i = seen; i < failures.size(); ++i) eng::log::error("the level could not be built: " + failures[i]);
      seen = failures.size();
      eng::log::info("Back to the menu: the level could not be built");
      w.loadScene(kMenuScene);
    };
    // --seconds bounds a windowed run too (at the target frame rate), so a demo can end by itself.
    if (run.seconds && o.maxFrames == 0) o.maxFrames = std::max(1, static_cast<int>(std::lround(*run.seconds * 60.0)));
#if GLOOM_DESKTOP_HAVE_PLATFORM
    // A window played by a person opens pages in the user's browser; screenshot and scripted runs
    // only log them.
    if (o.screenshotPath.empty()) eng::platform::useSystemUrlOpener();
#endif
    return runDesktop(world, o);
  };
  f.runDriven = [](eng::World& world, const gloom::app::RunOptions& run,
                   const std::function<int(const gloom::app::FrontEnd::StepFrame&)>& body) {
    DesktopOptions o = optionsFor(run);
    // The script decides when the run ends and when pictures are taken.
    o.screenshotPath.clear();
    o.maxFrames = 0;
    return runDesktopDriven(world, o, [&](const FrameDriver& frame) { return body(frame); });
  };
  // The scenario step "screenshot FILE": the picture of the window's current frame.
  auto& drivers = eng::automation::drivers();
  if (!drivers.screenshot)
    drivers.screenshot = [](eng::World&, const std::string& path, std::string& error) {
      return screenshotOfWindow(path, error);
    };
  gloom::app::registerFrontEnd(std::move(f));
  return true;
}();

}  // namespace
}  // namespace eng::desktop

#endif
