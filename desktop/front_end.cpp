#include "desktop/front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <stb_image_write.h>

#include "desktop/gl_api.h"
#include "desktop/gl_renderer.h"
#include "desktop/input_bridge.h"
#include "desktop/openal_backend.h"
#include "desktop/virtual_controls.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"

#if GLOOM_DESKTOP_HAVE_AUDIO
#include "engine/audio/audio_system.h"
#endif
#if GLOOM_DESKTOP_HAVE_PLATFORM
#include "engine/platform/platform.h"
#endif
#if GLOOM_DESKTOP_HAVE_UI
#include "engine/ui/ui_system.h"
#endif

namespace eng::desktop {

namespace {

OpenAlAudio* gAudio = nullptr;

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
};

// A core 3.3 context, or ES 3.0 where that is all there is (the phone's profile).
bool createWindow(Window& w, const DesktopOptions& o, std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  struct Profile {
    int mask, major, minor;
    bool gles;
  };
  const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
  for (const Profile& p : profiles) {
    if (o.gles && !p.gles) continue;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.mask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w.window) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    w.context = SDL_GL_CreateContext(w.window);
    if (w.context) {
      w.gles = p.gles;
      return true;
    }
    error = std::string(o.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
  }
  return false;
}

struct SdlVideo {
  bool ok = false;
  explicit SdlVideo(Uint32 what) { ok = SDL_Init(what) == 0; }
  ~SdlVideo() {
    if (ok) SDL_Quit();
  }
};

}  // namespace

OpenAlAudio* activeAudio() { return gAudio; }

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool canOpenWindow(std::string* why) {
  std::string reason;
  SdlVideo sdl(SDL_INIT_VIDEO);
  if (!sdl.ok) {
    if (why) *why = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Drivers that draw nowhere a person could see do not count as a display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string d = driver ? driver : "";
  if (d.empty() || d == "offscreen" || d == "dummy" || d == "evdev") {
    if (why) *why = "no display (video driver '" + d + "')";
    return false;
  }
  DesktopOptions o;
  o.hidden = true;
  o.width = 64;
  o.height = 64;
  Window w;
  if (!createWindow(w, o, reason)) {
    if (why) *why = reason;
    return false;
  }
  return true;
}

int runDesktop(World& world, const DesktopOptions& o) {
  SdlVideo sdl(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  if (!sdl.ok) {
    log::error(std::string("The desktop build needs a display: ") + SDL_GetError());
    return 1;
  }
  std::string error;
  Window win;
  if (!createWindow(win, o, error)) {
    log::error(error);
    return 1;
  }
  if (const char* missing = gl::load(SDL_GL_GetProcAddress)) {
    log::error(std::string("OpenGL function missing: ") + missing);
    return 1;
  }
  log::info(std::string("OpenGL ") + (win.gles ? "ES " : "core ") +
            reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)));
  const bool screenshotRun = !o.screenshotPath.empty();
  // Vsync paces the frames; a screenshot run goes as fast as it can.
  SDL_GL_SetSwapInterval(o.vsync && !screenshotRun ? 1 : 0);

  std::vector<std::string> atlasErrors;
  SpriteLibrary::instance().loadDirectory(o.contentDir + "/textures", atlasErrors);
  for (const auto& e : atlasErrors) log::error(e);

  GLRenderer renderer;
  if (!renderer.init(win.gles, o.contentDir, error)) {
    log::error("Renderer: " + error);
    return 1;
  }

  // Sound: the engine's audio sources play through OpenAL when the audio module is built in; the
  // device goes to its backend. Without a device the silent backend stays and play goes on.
  auto audio = std::make_unique<OpenAlAudio>();
  bool ownListener = true;
  if (o.sound) {
    std::string aerr;
    if (audio->open(aerr)) {
      audio->setSoundsDir(o.soundsDir);
      gAudio = audio.get();
#if GLOOM_DESKTOP_HAVE_AUDIO
      auto backend = std::make_unique<OpenAlBackend>(std::move(audio));
      audioOf(world).setBackend(std::move(backend));
      ownListener = false;
#endif
    } else {
      log::info("Sound is off: " + aerr);
    }
  }

  Controls controls;
  VirtualControls onScreen;
  RenderSystem& rs = RenderSystem::of(world);
  bool showFps = false;
  float fpsShown = 0, fpsAccum = 0;
  int fpsFrames = 0;
  int fpsSource = rs.addUiSource([&](World&, FrameDrawList& l) {
    if (!showFps) return;
    UiItem bg;
    bg.rect = {8, 8, 190, 34};
    bg.color = {0, 0, 0, 0.55f};
    l.ui.push_back(bg);
    UiItem t;
    t.kind = UiItemKind::Text;
    t.rect = {16, 8, 180, 34};
    t.fontSize = 20;
    t.color = {0.6f, 1, 0.6f, 1};
    char buf[32];
    std::snprintf(buf, sizeof(buf), "FPS = %.2f", static_cast<double>(fpsShown));
    t.text = buf;
    l.ui.push_back(std::move(t));
  });

  bool running = true, paused = false;
  float savedScale = 1;
  int frame = 0;
  auto last = std::chrono::steady_clock::now();
  int exitCode = 0;
  while (running) {
    controls.beginFrame();
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(win.window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running = false;
      } else if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused && !screenshotRun) {
          // As a phone app sent to the background: time stands still, the sound goes quiet, the
          // store is saved.
          paused = true;
          savedScale = world.timeScale();
          world.setTimeScale(0);
          if (gAudio) gAudio->setMasterVolume(0);
          if (o.onPause) o.onPause();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
          paused = false;
          // Unless the game changed the time scale meanwhile (its own pause screen), give it back.
          if (world.timeScale() == 0) world.setTimeScale(savedScale);
          if (gAudio) gAudio->setMasterVolume(1);
          if (o.onResume) o.onResume();
        }
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                 (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                  (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        bool fs = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(win.window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
        showFps = !showFps;
      } else {
        // Mouse coordinates are in window points; the drawable may be larger on high-density screens.
        int pw = 0, ph = 0;
        SDL_GetWindowSize(win.window, &pw, &ph);
        controls.handle(e, pw, ph);
        feedInput(world, e, pw, ph, ww, wh);
      }
    }
    SDL_GL_GetDrawableSize(win.window, &ww, &wh);
    rs.setScreenSize(ww, wh);
#if GLOOM_DESKTOP_HAVE_UI
    uiOf(world).setScreenSize(static_cast<float>(ww), static_cast<float>(wh));
#endif

    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    fpsAccum += static_cast<float>(dt);
    ++fpsFrames;
    if (fpsAccum >= 0.5f) {
      fpsShown = static_cast<float>(fpsFrames) / fpsAccum;
      fpsAccum = 0;
      fpsFrames = 0;
    }
    // Real frame time, clamped so a stall (a dragged window, a breakpoint) is one long frame, not a jump.
    double step = screenshotRun ? 1.0 / 60.0 : std::clamp(dt, 1.0 / 1000.0, 0.1);
    controls.setFrameTime(static_cast<float>(step));
    controls.endFrame();
    onScreen.apply(world, controls.frame(), o.buttons);
    if (o.onControls) o.onControls(world, controls);

    world.step(step);
    if (gAudio && ownListener) {
      if (Camera* cam = Camera::findMain(world)) gAudio->setListener(cam->transform().position(), cam->transform().rotation());
      gAudio->collect();
    }
    renderer.draw(rs.drawList());
    ++frame;
    if (screenshotRun && frame == o.screenshotFrame) {
      std::vector<uint8_t> px = renderer.readPixels(ww, wh);
      if (writePng(o.screenshotPath, ww, wh, px)) {
        const FrameDrawList& l = rs.drawList();
        log::info("Screenshot written to " + o.screenshotPath + " (" + std::to_string(l.cameras.size()) + " cameras, " +
                  std::to_string(l.meshes.size()) + " meshes, " + std::to_string(l.ui.size()) + " interface items)");
      } else {
        log::error("Cannot write the screenshot " + o.screenshotPath);
        exitCode = 1;
      }
      if (o.quitAfterScreenshot) running = false;
    }
    SDL_GL_SwapWindow(win.window);
    if (o.maxFrames > 0 && frame >= o.maxFrames) running = false;
    if (world.quitRequested()) running = false;
    int fps = o.targetFps;
#if GLOOM_DESKTOP_HAVE_PLATFORM
    if (platform::targetFrameRate() > 0) fps = platform::targetFrameRate();  // what the game asked for
#endif
    if (!o.vsync && !screenshotRun && fps > 0) {
      double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
      double budget = 1.0 / fps;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
  }
  rs.removeUiSource(fpsSource);
  world.notifyAppQuit();
  if (o.onQuit) o.onQuit();
#if GLOOM_DESKTOP_HAVE_AUDIO
  // Nothing plays once the window is gone; the world may live on (tools, tests).
  if (!ownListener) audioOf(world).setBackend(std::make_unique<RecordingAudioBackend>());
#endif
  gAudio = nullptr;
  return exitCode;
}

}  // namespace eng::desktop
