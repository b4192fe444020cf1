#pragma once
// The desktop front-end: opens a window with an OpenGL context, runs a world in it with the real
// frame time (clamped), draws every frame, plays sound through OpenAL and maps keyboard, mouse,
// gamepad and touch to the game's controls.
//
// Keys of the front-end itself: F11 (or Alt+Enter) toggles fullscreen, F3 the frame-rate overlay.
// Losing focus pauses the game as a phone app would: time stands still and onPause runs (the game
// saves its store there) until the window has focus again.

#include <functional>
#include <string>

#include "desktop/controls.h"
#include "desktop/openal_audio.h"
#include "desktop/virtual_controls.h"
#include "engine/core/world.h"

namespace eng::desktop {

struct DesktopOptions {
  std::string title = "Gloomling";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int targetFps = 60;
  bool hidden = false;  // no visible window (screenshots on a machine with a display)
  bool gles = false;    // ask for the phone's OpenGL ES 3.0 context instead of desktop core 3.3
  // Screenshot: after `screenshotFrame` frames the window's picture is written to this PNG. When
  // `quitAfterScreenshot` is set the run ends there. Frames then use a fixed 1/60 s so the picture
  // is the same on every run.
  std::string screenshotPath;
  int screenshotFrame = 30;
  bool quitAfterScreenshot = true;
  int maxFrames = 0;  // 0: until the window closes
  std::string contentDir = GLOOM_CONTENT_DIR;
  std::string soundsDir = GLOOM_SOUNDS_DIR;
  bool sound = true;
  bool shadows = true;      // the moon's shadow map (and, off, the lamps' too)
  bool lampShadows = true;  // the shadows of the lamps nearest the eye
  std::function<void()> onPause;   // focus lost
  std::function<void()> onResume;  // focus back
  std::function<void()> onQuit;    // window closed
  // The HUD buttons the interact, hide and sprint keys press.
  OnScreenButtons buttons;
  // Runs every frame after the events were read and before the world steps.
  std::function<void(World&, const Controls&)> onControls;
};

// Whether a window can be opened here (a display and a GL 3.3 or ES 3.0 context); `why` says what
// is missing when not.
bool canOpenWindow(std::string* why = nullptr);

// Runs the world in a window until it closes; returns a process exit code (0 fine, 1 failure with
// the reason on the log).
int runDesktop(World& world, const DesktopOptions& options);

// Opens the window and hands `body` a function that runs one frame of `dt` seconds (events, the
// world's step, drawing); it returns false once the window is closed or the game asks to quit.
// Returns body's exit code (1 when no window could be opened).
using FrameDriver = std::function<bool(double dt)>;
int runDesktopDriven(World& world, const DesktopOptions& options, const std::function<int(const FrameDriver&)>& body);

// Writes the picture of the open window's last frame as a PNG; false with `error` when there is no
// window or the file cannot be written.
bool screenshotOfWindow(const std::string& path, std::string& error);

// Writes RGBA rows (from the top) as a PNG; false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// The audio device of the running front-end, or null (headless, no device).
OpenAlAudio* activeAudio();

}  // namespace eng::desktop
