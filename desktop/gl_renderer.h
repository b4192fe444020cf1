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
  bool makeShadowMap();
  void drawUi(const FrameDrawList& list);
  void flushUi(GLuint tex, int mode);
  void pushQuad(const Rect& r, const Rect& uv, Color c);
  void pushFill(const UiItem& item);

  std::string contentDir_;
  GLuint meshProgram_ = 0, uiProgram_ = 0, shadowProgram_ = 0;
  // The moon's depth map: a square texture and the framebuffer that draws into it.
  static constexpr int kShadowSize = 1024;
  GLuint shadowTex_ = 0, shadowFbo_ = 0;
  bool shadowReady_ = false;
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
        pointCount, pointPos, pointColor, pointDir, eye, fogOn, fogColor, fogRange, brightness, outline, worldUV,
        shadowOn, sunViewProj, shadowMap, shadowTexel;
  } mu_{};
  GLint uiScreen_ = -1, uiTex_ = -1, uiMode_ = -1;
};

}  // namespace eng::desktop
