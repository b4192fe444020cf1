#pragma once
// The render step of the frame: tells objects when their renderers come into or leave the view of
// the enabled cameras, and builds the frame's draw list (cameras, meshes, lights, user interface).
// It needs no GPU: the desktop build draws the list it leaves behind, the headless build just keeps
// the visibility notifications.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace eng {

class Light;
class MeshRenderer;
class ParticleEmitter;

class RenderSystem : public EngineSystem {
 public:
  static RenderSystem& of(World& w) { return w.getOrAddSystem<RenderSystem>(); }

  // The size of the screen the cameras' rectangles are fractions of (the window, or the headless
  // default).
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  // Headless runs that only need visibility can skip building the lists.
  void setBuildDrawList(bool on) { buildLists_ = on; }
  // The player's brightness: scales the scene's lighting (1 as lit; the settings keep it in 0.5..2).
  void setBrightness(float b) { brightness_ = b; }
  float brightness() const { return brightness_; }
  // The moon's shadows (on by default); off, the list carries no shadow casters.
  void setShadows(bool on) { shadows_ = on; }
  bool shadows() const { return shadows_; }
  // Shadows of the lamps nearest the eye (on by default, and only while shadows are on).
  void setLampShadows(bool on) { lampShadows_ = on; }
  bool lampShadows() const { return lampShadows_; }
  // How far around the main view the moon's shadows reach, in metres.
  static constexpr float kShadowReach = 18;

  // Appends the user interface to the list each frame (the UI module and the desktop overlay).
  // Returns an id for removeUiSource.
  using UiSource = std::function<void(World&, FrameDrawList&)>;
  int addUiSource(UiSource src);
  void removeUiSource(int id);

  void render(World& w) override;
  void sceneUnloaded(World&) override {}

  // Builds a draw list into `out` without changing visibility (benchmarks, screenshots of a world
  // that is not stepping).
  void buildDrawList(World& w, FrameDrawList& out);
  const FrameDrawList& drawList() const { return list_; }
  uint64_t framesRendered() const { return frames_; }

 private:
  void gather(World& w);
  void updateVisibility();
  void fill(World& w, FrameDrawList& out);

  int width_ = 1920, height_ = 1080;  // the UI module's headless screen too
  bool buildLists_ = true;
  float brightness_ = 1;
  bool shadows_ = true;
  bool lampShadows_ = true;
  void fillShadows(FrameDrawList& out);
  void hideFromTheMoon(Vec3 dir, FrameDrawList& out);
  // Casters with a footprint this large (square metres) may hide draws from the moon wholly.
  static constexpr float kRoofArea = 16;
  std::vector<Bounds> roofs_;
  void fillLampShadows(std::vector<LightDraw>& locals, const std::vector<Light*>& from, FrameDrawList& out);
  // A caster that kept its pose and mesh this many frames counts as still.
  static constexpr uint64_t kStillFrames = 30;
  bool stillCaster(MeshRenderer& r) const;
  // The material a renderer throws shadows with, or none when it throws none.
  std::shared_ptr<Material> casterMaterial(MeshRenderer& r) const;
  MeshDraw casterDraw(MeshRenderer& r, std::shared_ptr<Material> mat) const;
  uint64_t frames_ = 0;

  // Walls stop lamps: a lamp is dropped from a draw when one wall stands between it and the whole of
  // the draw's bounds. Walls are opaque shadow-casting boxes, thin one way and large the other two
  // (furniture, doors and linings are not). The answer is kept per renderer and lamp, and worked out
  // again only when the draw's bounds, the lamp's place or the walls change: still rooms pay once.
  static constexpr float kWallMinThickness = 0.1f, kWallMaxThickness = 0.6f, kWallMinSpan = 2.0f;
  // How far (metres) a ray from the lamp must run inside a wall to count as stopped by it: one that
  // only grazes a wall's end beside a doorway still lights what is beyond.
  static constexpr float kWallChord = 0.05f;
  struct Wall {
    const MeshRenderer* renderer;
    Bounds world;  // to find the walls near a lamp quickly
    Bounds local;  // the box in its own space, where the rays are clipped exactly
    Mat4 toLocal;
  };
  struct LampAnswer {
    const Light* lamp;
    Vec3 at;
    bool blocked;
  };
  struct WallShade {
    Bounds bounds;
    std::vector<LampAnswer> lamps;
  };
  std::vector<Wall> walls_;
  std::vector<std::pair<const MeshRenderer*, Bounds>> wallKeys_, lastWallKeys_;
  std::unordered_map<const MeshRenderer*, WallShade> wallShade_;
  uint64_t wallAnswersWorkedOut_ = 0;
  void gatherWalls();
  // The kept answers of a renderer, for the bounds it has now (forgotten when they changed).
  WallShade& shadeOf(const MeshRenderer& r, const Bounds& b);
  bool behindAWall(WallShade& s, const MeshRenderer& r, const Light* lamp, Vec3 at, float range);
  bool wallBetween(const MeshRenderer& r, const Bounds& b, Vec3 at, float range) const;

 public:
  // How many lamp-and-draw answers were worked out afresh rather than taken from the cache
  // (benchmarks and tests watch that still rooms stop paying).
  uint64_t wallAnswersWorkedOut() const { return wallAnswersWorkedOut_; }

 private:
  FrameDrawList list_;
  struct Source {
    int id;
    UiSource fn;
  };
  std::vector<Source> uiSources_;
  int nextSourceId_ = 0;

  // Scratch, kept between frames so nothing is allocated once warmed up.
  std::vector<Camera*> cameras_;
  std::vector<Frustum> frusta_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<uint32_t> seenBy_;  // per renderer: bit i set when camera i sees it
};

}  // namespace eng
