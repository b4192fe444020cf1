#pragma once
// Draws a FrameDrawList with OpenGL (core 3.3 or ES 3.0): every camera pass into its viewport in
// order, then the user interface over the whole window. Needs a current GL context.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/font.h"
#include "desktop/gl_api.h"
#include "engine/render/draw_list.h"

namespace eng::desktop {

class GLRenderer {
 public:
  GLRenderer() = default;
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // Compiles the shaders and loads the fonts from `contentDir`/fonts. False with `error` filled on
  // failure (the message names the shader or file).
  bool init(bool gles, const std::string& contentDir, std::string& error);
  void draw(const FrameDrawList& list);
  // The window's pixels as RGBA rows from the top.
  std::vector<uint8_t> readPixels(int width, int height);

  const Font& font(bool bold) const { return bold ? bold_ : regular_; }
  uint64_t drawCalls() const { return drawCalls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    uint32_t version = 0;
  };
  struct UiVertex {
    float x, y, u, v, r, g, b, a;
  };
  const GpuMesh& gpuMesh(const Mesh& m);
  GLuint texture(const std::string& name);
  void drawPass(const FrameDrawList& list, const CameraPass& pass);
  void drawShadowMap(const FrameDrawList& list);
  void drawCasters(const MeshDraw* casters, size_t count, bool still, bool moving, const Mat4& viewProj);
  void drawCubeFace(const LampShadow& s, const MeshDraw* casters, const Mat4& proj, int face, GLuint fbo, GLuint tex,
                    bool still);
  void copyCubeFace(int lamp, int face);
  void drawLampShadows(const FrameDrawList& list);
  bool makeShadowMap();
  void beginDepthPass(int size);
  bool makeLampCubes();
  void drawUi(const FrameDrawList& list);
  void flushUi(GLuint tex, int mode);
  void pushQuad(const Rect& r, const Rect& uv, Color c);
  void pushFill(const UiItem& item);

  std::string contentDir_;
  // A mesh program for each count of point and spot lights on a draw, from none to eight, with the
  // moon and (for what it cannot reach) without it.
  static constexpr int kPrograms = 2 * (kMaxPointLights + 1);
  static int programFor(int lights, bool moon) { return lights + (moon ? kMaxPointLights + 1 : 0); }
  GLuint meshPrograms_[kPrograms] = {};
  GLuint uiProgram_ = 0, shadowProgram_ = 0, depthProgram_ = 0;
  GLint depthModel_ = -1, depthViewProj_ = -1;
  std::vector<uint32_t> litOrder_;
  // The moon's depth maps: one of what has stood still, kept while neither it nor the map moves,
  // and the one drawn with, which is that one plus what moves (Gloomling, a door swinging).
  static constexpr int kShadowSize = 1024;
  GLuint shadowTex_ = 0, shadowFbo_ = 0, stillTex_ = 0, stillFbo_ = 0;
  uint64_t stillKey_ = 0;
  bool stillValid_ = false;
  bool shadowReady_ = false;
  GLuint sunMap_ = 0;  // which of the two the pass samples
  // The lamps' cubes of depth, each redrawn only when its lamp or what stands in its reach moved.
  static constexpr int kLampSize = 256;
  static constexpr float kLampNear = 0.05f;
  // Like the moon's: a cube of what stands still, and the one drawn with: that plus what moves, on
  // the faces where something moves.
  struct LampCube {
    GLuint tex = 0, fbo = 0, stillTex = 0, stillFbo = 0;
    uint64_t key = 0;
    bool valid = false;
    uint8_t sameFaces = 0;  // faces of `tex` that hold just what `stillTex` holds
  };
  LampCube lampCubes_[kMaxShadowLamps];
  bool lampReady_ = false;
  std::vector<Bounds> casterBounds_;
  GLint shadowModel_ = -1, shadowViewProj_ = -1;
  GLuint uiVao_ = 0, uiVbo_ = 0;
  GLuint white_ = 0, fontTex_[2] = {0, 0};
  Font regular_, bold_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<std::string, GLuint> textures_;
  std::vector<UiVertex> uiVerts_;
  std::vector<GlyphQuad> glyphs_;
  uint64_t drawCalls_ = 0;

  struct MeshUniforms {
    GLint model, normalMatrix, viewProj, tiling, color, emission, tex, hasTex, ambient, hasSun, sunDir, sunColor,
        pointPos, pointColor, pointDir, eye, fogOn, fogColor, fogRange, brightness, outline, worldUV, shadowOn,
        sunViewProj, shadowMap, shadowTexel, lampSlot, lampPlanes, lampShadow0, lampShadow1, lampTexel;
  } mu_[kPrograms]{};
  GLint uiScreen_ = -1, uiTex_ = -1, uiMode_ = -1;
};

}  // namespace eng::desktop
