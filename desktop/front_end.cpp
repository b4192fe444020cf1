#include "desktop/front_end.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>

#include <stb_image_write.h>

#include "desktop/gl_api.h"
#include "desktop/gl_renderer.h"
#include "desktop/input_bridge.h"
#include "desktop/openal_backend.h"
#include "desktop/virtual_controls.h"
#include "engine/core/log.h"
#include "engine/core/quit_signal.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"

#if GLOOM_DESKTOP_HAVE_AUDIO
#include "engine/audio/audio_system.h"
#endif
#if GLOOM_DESKTOP_HAVE_PLATFORM
#include "engine/platform/platform.h"
#endif
#if GLOOM_DESKTOP_HAVE_INPUT
#include "engine/input/input_system.h"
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

namespace {

// One run of the window: opened once, then stepped frame by frame, by its own loop or by a caller
// that decides what happens between frames (a scenario).
class Session {
 public:
  Session(World& world, const DesktopOptions& o) : world_(world), o_(o) {}
  ~Session() { close(); }

  bool open() {
    sdl_ = std::make_unique<SdlVideo>(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (!sdl_->ok) {
      log::error(std::string("The desktop build needs a display: ") + SDL_GetError());
      return false;
    }
    std::string error;
    if (!createWindow(win_, o_, error)) {
      log::error(error);
      return false;
    }
    if (const char* missing = gl::load(SDL_GL_GetProcAddress)) {
      log::error(std::string("OpenGL function missing: ") + missing);
      return false;
    }
    log::info(std::string("OpenGL ") + (win_.gles ? "ES " : "core ") +
              reinterpret_cast<const char*>(gl::glGetString(GL_VERSION)));
    screenshotRun_ = !o_.screenshotPath.empty();
    // Vsync paces the frames; a screenshot run goes as fast as it can.
    SDL_GL_SetSwapInterval(o_.vsync && !screenshotRun_ ? 1 : 0);

    std::vector<std::string> atlasErrors;
    SpriteLibrary::instance().loadDirectory(o_.contentDir + "/textures", atlasErrors);
    for (const auto& e : atlasErrors) log::error(e);

    if (!renderer_.init(win_.gles, o_.contentDir, error)) {
      log::error("Renderer: " + error);
      return false;
    }

    // Sound: the engine's audio sources play through OpenAL when the audio module is built in; the
    // device goes to its backend. Without a device the silent backend stays and play goes on.
    audio_ = std::make_unique<OpenAlAudio>();
    if (o_.sound) {
      std::string aerr;
      if (audio_->open(aerr)) {
        audio_->setSoundsDir(o_.soundsDir);
        gAudio = audio_.get();
#if GLOOM_DESKTOP_HAVE_AUDIO
        auto backend = std::make_unique<OpenAlBackend>(std::move(audio_));
        audioOf(world_).setBackend(std::move(backend));
        ownListener_ = false;
#endif
      } else {
        log::info("Sound is off: " + aerr);
      }
    }

    rs_ = &RenderSystem::of(world_);
    rs_->setShadows(o_.shadows);
    rs_->setLampShadows(o_.lampShadows);
    fpsSource_ = rs_->addUiSource([this](World&, FrameDrawList& l) {
      if (!showFps_) return;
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
      std::snprintf(buf, sizeof(buf), "FPS = %.2f", static_cast<double>(fpsShown_));
      t.text = buf;
      l.ui.push_back(std::move(t));
    });
    last_ = std::chrono::steady_clock::now();
    opened_ = true;
#if GLOOM_DESKTOP_HAVE_INPUT
    // The keys the player bound (the game loads them into the input state) drive the controls too.
    controls_.setBindings(&inputOf(world_).state().bindings());
    controls_.setPadBindings(&inputOf(world_).state().padBindings());
#endif
    gSession = this;
    return true;
  }

#if GLOOM_DESKTOP_HAVE_PLATFORM
  // SDL lets the screensaver run by default; the game's sleep timeout says when to hold it off.
  void applySleepTimeout() {
    const bool awake = platform::sleepTimeout() == platform::SleepTimeout::NeverSleep;
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
#endif

  // Reads the window's events, steps the world (by `fixedStep` seconds, or the real frame time when
  // it is 0) and draws. False once the run should end.
  bool frame(double fixedStep = 0) {
    controls_.beginFrame();
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(win_.window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        running_ = false;
      } else if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_ && !screenshotRun_ && fixedStep == 0) {
          // As a phone app sent to the background: time stands still, the sound goes quiet, the
          // store is saved.
          paused_ = true;
          savedScale_ = world_.timeScale();
          world_.setTimeScale(0);
          if (gAudio) gAudio->setMasterVolume(0);
          if (o_.onPause) o_.onPause();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
          paused_ = false;
          // Unless the game changed the time scale meanwhile (its own pause screen), give it back.
          if (world_.timeScale() == 0) world_.setTimeScale(savedScale_);
          if (gAudio) gAudio->setMasterVolume(1);
          if (o_.onResume) o_.onResume();
        }
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                 (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                  (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        bool fs = (SDL_GetWindowFlags(win_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(win_.window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
        showFps_ = !showFps_;
      } else {
        // Mouse coordinates are in window points; the drawable may be larger on high-density screens.
        int pw = 0, ph = 0;
        SDL_GetWindowSize(win_.window, &pw, &ph);
        controls_.handle(e, pw, ph);
        feedInput(world_, e, pw, ph, ww, wh);
      }
    }
    if (!running_) return false;
    SDL_GL_GetDrawableSize(win_.window, &ww, &wh);
    rs_->setScreenSize(ww, wh);
#if GLOOM_DESKTOP_HAVE_UI
    uiOf(world_).setScreenSize(static_cast<float>(ww), static_cast<float>(wh));
#endif

    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    fpsAccum_ += static_cast<float>(dt);
    ++fpsFrames_;
    if (fpsAccum_ >= 0.5f) {
      fpsShown_ = static_cast<float>(fpsFrames_) / fpsAccum_;
      fpsAccum_ = 0;
      fpsFrames_ = 0;
    }
    // Real frame time, clamped so a stall (a dragged window, a breakpoint) is one long frame, not a jump.
    double step = fixedStep > 0 ? fixedStep : screenshotRun_ ? 1.0 / 60.0 : std::clamp(dt, 1.0 / 1000.0, 0.1);
    controls_.setFrameTime(static_cast<float>(step));
    controls_.endFrame();
#if GLOOM_DESKTOP_HAVE_INPUT
    inputOf(world_).state().setMoveStick(controls_.padMove());
#endif
#if GLOOM_DESKTOP_HAVE_PLATFORM
    applySleepTimeout();
#endif
    onScreen_.apply(world_, controls_.frame(), o_.buttons);
    if (o_.onControls) o_.onControls(world_, controls_);

    world_.step(step);
    if (gAudio && ownListener_) {
      if (Camera* cam = Camera::findMain(world_)) gAudio->setListener(cam->transform().position(), cam->transform().rotation());
      gAudio->collect();
    }
    renderer_.draw(rs_->drawList());
    width_ = ww;
    height_ = wh;
    ++frame_;
    if (screenshotRun_ && frame_ == o_.screenshotFrame) {
      if (!screenshot(o_.screenshotPath)) exitCode_ = 1;
      if (o_.quitAfterScreenshot) running_ = false;
    }
    SDL_GL_SwapWindow(win_.window);
    if (o_.maxFrames > 0 && frame_ >= o_.maxFrames) running_ = false;
    if (world_.quitRequested()) running_ = false;
    // SIGTERM or SIGINT (a logout, Ctrl+C in the terminal): leave the loop so the quit notification
    // and the save that follow it run.
    if (quitSignalReceived() && running_) {
      log::info("Quitting on a termination signal: saving the progress");
      world_.requestQuit();
      running_ = false;
    }
    int fps = o_.targetFps;
#if GLOOM_DESKTOP_HAVE_PLATFORM
    if (platform::targetFrameRate() > 0) fps = platform::targetFrameRate();  // what the game asked for
#endif
    if (!o_.vsync && !screenshotRun_ && fps > 0 && fixedStep == 0) {
      double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
      double budget = 1.0 / fps;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    return running_;
  }

  // Writes the picture of the last frame drawn (drawn again: the shown buffer cannot be read back).
  bool screenshot(const std::string& path) {
    if (!opened_ || !rs_) return false;
    renderer_.draw(rs_->drawList());
    std::vector<uint8_t> px = renderer_.readPixels(width_, height_);
    if (!writePng(path, width_, height_, px)) {
      log::error("Cannot write the screenshot " + path);
      return false;
    }
    const FrameDrawList& l = rs_->drawList();
    log::info("Screenshot written to " + path + " (" + std::to_string(l.cameras.size()) + " cameras, " +
              std::to_string(l.meshes.size()) + " meshes, " + std::to_string(l.ui.size()) + " interface items)");
    return true;
  }

  void close() {
    if (!opened_) return;
    opened_ = false;
    if (gSession == this) gSession = nullptr;
    rs_->removeUiSource(fpsSource_);
    world_.notifyAppQuit();
    if (o_.onQuit) o_.onQuit();
#if GLOOM_DESKTOP_HAVE_AUDIO
    // Nothing plays once the window is gone; the world may live on (tools, tests).
    if (!ownListener_) audioOf(world_).setBackend(std::make_unique<RecordingAudioBackend>());
#endif
    gAudio = nullptr;
  }

  int exitCode() const { return exitCode_; }
  static Session* active() { return gSession; }

 private:
  static inline Session* gSession = nullptr;
  World& world_;
  const DesktopOptions& o_;
  std::unique_ptr<SdlVideo> sdl_;
  Window win_;
  GLRenderer renderer_;
  std::unique_ptr<OpenAlAudio> audio_;
  bool ownListener_ = true;
  Controls controls_;
  VirtualControls onScreen_;
  RenderSystem* rs_ = nullptr;
  bool showFps_ = false;
  float fpsShown_ = 0, fpsAccum_ = 0;
  int fpsFrames_ = 0, fpsSource_ = -1;
  bool running_ = true, paused_ = false, screenshotRun_ = false, opened_ = false;
  float savedScale_ = 1;
  int frame_ = 0, exitCode_ = 0, width_ = 0, height_ = 0;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

int runDesktop(World& world, const DesktopOptions& o) {
  Session s(world, o);
  if (!s.open()) return 1;
  while (s.frame()) {
  }
  s.close();
  return s.exitCode();
}

int runDesktopDriven(World& world, const DesktopOptions& o, const std::function<int(const FrameDriver&)>& body) {
  Session s(world, o);
  if (!s.open()) return 1;
  int code = body([&](double dt) { return s.frame(dt); });
  s.close();
  return code != 0 ? code : s.exitCode();
}

bool screenshotOfWindow(const std::string& path, std::string& error) {
  Session* s = Session::active();
  if (!s) {
    error = "no window is open (a scenario takes screenshots when it runs in the window, without --headless)";
    return false;
  }
  if (!s->screenshot(path)) {
    error = "cannot write the screenshot " + path;
    return false;
  }
  return true;
}

}  // namespace eng::desktop
