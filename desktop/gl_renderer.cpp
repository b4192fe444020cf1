#include "desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb_image.h>

#include "engine/render/image_decode.h"

#include "desktop/shaders.h"
#include "engine/core/log.h"

namespace eng::desktop {

namespace {

GLuint compile(GLenum type, const std::string& src, const char* what, std::string& error) {
  GLuint s = gl::glCreateShader(type);
  const char* p = src.c_str();
  gl::glShaderSource(s, 1, &p, nullptr);
  gl::glCompileShader(s);
  GLint ok = 0;
  gl::glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl::glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    error = std::string(what) + " shader does not compile: " + log;
    gl::glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* vs, const char* fs, bool gles, const char* what, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, shaderSource(vs, gles, false), what, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, shaderSource(fs, gles, true), what, error);
  if (!f) {
    gl::glDeleteShader(v);
    return 0;
  }
  GLuint p = gl::glCreateProgram();
  gl::glAttachShader(p, v);
  gl::glAttachShader(p, f);
  gl::glLinkProgram(p);
  gl::glDeleteShader(v);
  gl::glDeleteShader(f);
  GLint ok = 0;
  gl::glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl::glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
    error = std::string(what) + " program does not link: " + log;
    gl::glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLuint makeTexture(int w, int h, GLenum format, const void* pixels, bool mipmaps) {
  GLuint t = 0;
  gl::glGenTextures(1, &t);
  gl::glBindTexture(GL_TEXTURE_2D, t);
  gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (mipmaps) gl::glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
Mat4 normalMatrix(const Mat4& m) {
  Mat4 inv = m.inverse();
  Mat4 r;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.at(row, col) = inv.at(col, row);
  return r;
}

}  // namespace

GLRenderer::~GLRenderer() {
  if (!gl::glDeleteBuffers) return;
  for (auto& [m, g] : meshes_) {
    gl::glDeleteBuffers(1, &g.vbo);
    gl::glDeleteBuffers(1, &g.ibo);
    gl::glDeleteVertexArrays(1, &g.vao);
  }
  for (auto& [n, t] : textures_) gl::glDeleteTextures(1, &t);
  if (white_) gl::glDeleteTextures(1, &white_);
  gl::glDeleteTextures(2, fontTex_);
  if (uiVbo_) gl::glDeleteBuffers(1, &uiVbo_);
  if (uiVao_) gl::glDeleteVertexArrays(1, &uiVao_);
  if (meshProgram_) gl::glDeleteProgram(meshProgram_);
  if (shadowProgram_) gl::glDeleteProgram(shadowProgram_);
  if (shadowFbo_) gl::glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) gl::glDeleteTextures(1, &shadowTex_);
  if (uiProgram_) gl::glDeleteProgram(uiProgram_);
}

bool GLRenderer::init(bool gles, const std::string& contentDir, std::string& error) {
  contentDir_ = contentDir;
  meshProgram_ = link(kMeshVertexShader, kMeshFragmentShader, gles, "mesh", error);
  if (!meshProgram_) return false;
  uiProgram_ = link(kUiVertexShader, kUiFragmentShader, gles, "interface", error);
  if (!uiProgram_) return false;

  auto u = [&](const char* n) { return gl::glGetUniformLocation(meshProgram_, n); };
  mu_ = {u("uModel"),   u("uNormalMatrix"), u("uViewProj"),   u("uTiling"),     u("uColor"),    u("uEmission"),
         u("uTex"),     u("uHasTex"),       u("uAmbient"),    u("uHasSun"),     u("uSunDir"),   u("uSunColor"),
         u("uPointCount"), u("uPointPos"),  u("uPointColor"), u("uPointDir"),   u("uEye"),      u("uFogOn"),
         u("uFogColor"), u("uFogRange"), u("uBrightness"), u("uOutline"), u("uWorldUV"),
         u("uShadowOn"), u("uSunViewProj"), u("uShadowMap"), u("uShadowTexel")};
  shadowProgram_ = link(kShadowVertexShader, kShadowFragmentShader, gles, "shadow", error);
  if (!shadowProgram_) return false;
  shadowModel_ = gl::glGetUniformLocation(shadowProgram_, "uModel");
  shadowViewProj_ = gl::glGetUniformLocation(shadowProgram_, "uSunViewProj");
  // Without a depth map the moon still lights the scene, only without shadows.
  shadowReady_ = makeShadowMap();
  if (!shadowReady_) log::warning("The moon's shadow map could not be made: drawing without shadows");
  uiScreen_ = gl::glGetUniformLocation(uiProgram_, "uScreen");
  uiTex_ = gl::glGetUniformLocation(uiProgram_, "uTex");
  uiMode_ = gl::glGetUniformLocation(uiProgram_, "uMode");

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, GL_RGBA, whitePixel, false);

  std::string ferr;
  if (!regular_.load(contentDir + "/fonts/DejaVuSans.ttf", 48, ferr)) {
    error = ferr;
    return false;
  }
  if (!bold_.load(contentDir + "/fonts/DejaVuSans-Bold.ttf", 48, ferr)) {
    log::warning("Bold font unavailable, using the regular one: " + ferr);
    bold_ = regular_;
  }
  // Single-channel atlases: ES 3.0 has no GL_RED upload for unsized formats, so use R8 explicitly.
  for (int i = 0; i < 2; ++i) {
    const Font& f = i == 0 ? regular_ : bold_;
    gl::glGenTextures(1, &fontTex_[i]);
    gl::glBindTexture(GL_TEXTURE_2D, fontTex_[i]);
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.atlasWidth(), f.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     f.atlas().data());
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  gl::glGenVertexArrays(1, &uiVao_);
  gl::glGenBuffers(1, &uiVbo_);
  gl::glBindVertexArray(uiVao_);
  gl::glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl::glEnableVertexAttribArray(0);
  gl::glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  gl::glEnableVertexAttribArray(1);
  gl::glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
  gl::glEnableVertexAttribArray(2);
  gl::glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
  gl::glBindVertexArray(0);
  return true;
}

const GLRenderer::GpuMesh& GLRenderer::gpuMesh(const Mesh& m) {
  GpuMesh& g = meshes_[&m];
  if (g.vao && g.version == m.version) return g;
  if (!g.vao) {
    gl::glGenVertexArrays(1, &g.vao);
    gl::glGenBuffers(1, &g.vbo);
    gl::glGenBuffers(1, &g.ibo);
  }
  gl::glBindVertexArray(g.vao);
  gl::glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                   GL_STATIC_DRAW);
  gl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                   m.indices.data(), GL_STATIC_DRAW);
  gl::glEnableVertexAttribArray(0);
  gl::glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  gl::glEnableVertexAttribArray(1);
  gl::glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  gl::glEnableVertexAttribArray(2);
  gl::glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  gl::glBindVertexArray(0);
  g.count = static_cast<GLsizei>(m.indices.size());
  g.version = m.version;
  return g;
}

GLuint GLRenderer::texture(const std::string& name) {
  if (name.empty()) return white_;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  // Pictures decoded in memory (downloaded artwork) before files of content.
  if (const DecodedImage* img = PixelTextures::instance().find(name); img && img->ok) {
    const GLuint t = makeTexture(img->width, img->height, GL_RGBA, img->rgba.data(), true);
    textures_[name] = t;
    return t;
  }
  // A bare name is a PNG under content/textures; a name with an extension is a path in content.
  std::string path = contentDir_ + "/" + (name.find('.') == std::string::npos ? "textures/" + name + ".png" : name);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  // Pictures drawn at build time (the tools' tray pictures) live in the build's own textures folder.
  if (!px && name.find('.') == std::string::npos) {
    const std::string drawn = std::string(GLOOM_TEXTURES_DIR) + "/" + name + ".png";
    px = stbi_load(drawn.c_str(), &w, &h, &n, 4);
    if (px) path = drawn;
  }
  GLuint t = white_;
  if (px) {
    t = makeTexture(w, h, GL_RGBA, px, true);
    stbi_image_free(px);
  } else {
    log::warning("Texture '" + name + "' not found at " + path + ": drawing it plain");
  }
  textures_[name] = t;
  return t;
}

bool GLRenderer::makeShadowMap() {
  gl::glGenTextures(1, &shadowTex_);
  gl::glBindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::glGenFramebuffers(1, &shadowFbo_);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  gl::glDrawBuffers(1, &none);
  gl::glReadBuffer(GL_NONE);
  const bool complete = gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::glBindTexture(GL_TEXTURE_2D, 0);
  return complete;
}

void GLRenderer::drawShadowMap(const FrameDrawList& list) {
  gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::glDisable(GL_SCISSOR_TEST);
  gl::glViewport(0, 0, kShadowSize, kShadowSize);
  gl::glDepthMask(GL_TRUE);
  gl::glClear(GL_DEPTH_BUFFER_BIT);
  gl::glEnable(GL_DEPTH_TEST);
  gl::glDepthFunc(GL_LEQUAL);
  gl::glDisable(GL_CULL_FACE);
  // Pushes the depth a little away from the moon so that lit faces do not shadow themselves.
  gl::glEnable(GL_POLYGON_OFFSET_FILL);
  gl::glPolygonOffset(1.5f, 2.0f);
  gl::glUseProgram(shadowProgram_);
  gl::glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, list.sunViewProj.m);
  for (const MeshDraw& d : list.shadowCasters) {
    if (!d.mesh || d.mesh->indices.empty()) continue;
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, d.model.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  gl::glBindVertexArray(0);
  gl::glDisable(GL_POLYGON_OFFSET_FILL);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::draw(const FrameDrawList& list) {
  drawCalls_ = 0;
  if (shadowReady_ && list.sunShadows) drawShadowMap(list);
  gl::glDisable(GL_SCISSOR_TEST);
  gl::glViewport(0, 0, list.width, list.height);
  gl::glDepthMask(GL_TRUE);
  gl::glClearColor(0, 0, 0, 1);
  gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraPass& pass : list.cameras) drawPass(list, pass);
  drawUi(list);
}

void GLRenderer::drawPass(const FrameDrawList& list, const CameraPass& pass) {
  GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
  GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
  gl::glViewport(x, y, w, h);
  gl::glEnable(GL_SCISSOR_TEST);
  gl::glScissor(x, y, w, h);
  gl::glDepthMask(GL_TRUE);
  if (pass.clear == CameraClear::Color) {
    gl::glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::DepthOnly) {
    gl::glClear(GL_DEPTH_BUFFER_BIT);
  }
  gl::glEnable(GL_DEPTH_TEST);
  gl::glDepthFunc(GL_LEQUAL);
  gl::glDisable(GL_CULL_FACE);
  gl::glUseProgram(meshProgram_);

  Mat4 vp = pass.projection * pass.view;
  gl::glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, vp.m);
  gl::glUniform3f(mu_.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  gl::glUniform3f(mu_.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
  gl::glUniform1i(mu_.hasSun, list.hasSun ? 1 : 0);
  if (list.hasSun) {
    Vec3 d = list.sun.direction.normalized();
    gl::glUniform3f(mu_.sunDir, d.x, d.y, d.z);
    float i = list.sun.intensity;
    gl::glUniform3f(mu_.sunColor, list.sun.color.r * i, list.sun.color.g * i, list.sun.color.b * i);
  }
  float pos[4 * kMaxPointLights] = {}, col[4 * kMaxPointLights] = {}, dir[3 * kMaxPointLights] = {};
  int n = 0;
  for (uint32_t k = 0; k < pass.lightCount && n < kMaxPointLights; ++k, ++n) {
    const LightDraw& l = list.lights[pass.firstLight + k];
    pos[4 * n] = l.position.x; pos[4 * n + 1] = l.position.y; pos[4 * n + 2] = l.position.z; pos[4 * n + 3] = l.range;
    col[4 * n] = l.color.r * l.intensity; col[4 * n + 1] = l.color.g * l.intensity; col[4 * n + 2] = l.color.b * l.intensity;
    col[4 * n + 3] = l.spotCos;
    Vec3 d = l.direction.normalized();
    dir[3 * n] = d.x; dir[3 * n + 1] = d.y; dir[3 * n + 2] = d.z;
  }
  gl::glUniform1i(mu_.pointCount, n);
  if (n > 0) {
    gl::glUniform4fv(mu_.pointPos, n, pos);
    gl::glUniform4fv(mu_.pointColor, n, col);
    gl::glUniform3fv(mu_.pointDir, n, dir);
  }
  gl::glUniform1i(mu_.fogOn, list.fog ? 1 : 0);
  gl::glUniform3f(mu_.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
  gl::glUniform2f(mu_.fogRange, list.fogStart, list.fogEnd);
  gl::glUniform1f(mu_.brightness, list.brightness);
  gl::glUniform1i(mu_.tex, 0);
  const bool shadows = shadowReady_ && list.sunShadows;
  gl::glUniform1i(mu_.shadowOn, shadows ? 1 : 0);
  gl::glUniform1i(mu_.shadowMap, 1);
  gl::glActiveTexture(GL_TEXTURE1);
  gl::glBindTexture(GL_TEXTURE_2D, shadowTex_);
  if (shadows) {
    gl::glUniformMatrix4fv(mu_.sunViewProj, 1, GL_FALSE, list.sunViewProj.m);
    gl::glUniform1f(mu_.shadowTexel, 1.0f / kShadowSize);
  }
  gl::glActiveTexture(GL_TEXTURE0);

  bool blending = false;
  gl::glDisable(GL_BLEND);
  const Material* lastMat = nullptr;
  Color lastTint{-1, -1, -1, -1};
  for (uint32_t k = 0; k < pass.drawCount; ++k) {
    const MeshDraw& d = list.meshes[pass.firstDraw + k];
    if (!d.mesh || !d.material || d.mesh->indices.empty()) continue;
    bool transparent = d.material->transparent() || d.tint.a < 0.999f;
    if (transparent && !blending) {
      // Transparent draws come last, back to front: blend and keep the depth buffer as it is.
      gl::glEnable(GL_BLEND);
      gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl::glDepthMask(GL_FALSE);
      blending = true;
    }
    if (d.material.get() != lastMat || !(d.tint == lastTint)) {
      const Material& m = *d.material;
      gl::glUniform4f(mu_.color, m.color.r * d.tint.r, m.color.g * d.tint.g, m.color.b * d.tint.b, m.color.a * d.tint.a);
      gl::glUniform3f(mu_.emission, m.emission.r, m.emission.g, m.emission.b);
      gl::glUniform1f(mu_.outline, m.getFloat("_Outline", 0));
      gl::glUniform2f(mu_.tiling, m.tiling.x, m.tiling.y);
      gl::glUniform1i(mu_.worldUV, m.getFloat("worldUV") > 0 ? 1 : 0);
      GLuint t = texture(m.texture);
      gl::glBindTexture(GL_TEXTURE_2D, t);
      gl::glUniform1i(mu_.hasTex, t != white_ ? 1 : 0);
      lastMat = d.material.get();
      lastTint = d.tint;
    }
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(mu_.model, 1, GL_FALSE, d.model.m);
    Mat4 nm = normalMatrix(d.model);
    gl::glUniformMatrix4fv(mu_.normalMatrix, 1, GL_FALSE, nm.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  gl::glBindVertexArray(0);
  gl::glDepthMask(GL_TRUE);
  gl::glDisable(GL_BLEND);
  gl::glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::pushQuad(const Rect& r, const Rect& uv, Color c) {
  UiVertex a{r.x, r.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
  UiVertex b{r.x + r.width, r.y, uv.x + uv.width, uv.y, c.r, c.g, c.b, c.a};
  UiVertex cc{r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height, c.r, c.g, c.b, c.a};
  UiVertex d{r.x, r.y + r.height, uv.x, uv.y + uv.height, c.r, c.g, c.b, c.a};
  uiVerts_.insert(uiVerts_.end(), {a, b, cc, a, cc, d});
}

void GLRenderer::pushFill(const UiItem& it) {
  float f = std::clamp(it.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  Rect r = it.rect, uv = it.uv;
  switch (it.fill) {
    case UiFill::None: pushQuad(r, uv, it.color); return;
    case UiFill::Horizontal: {
      float w = r.width * f, uw = uv.width * f;
      if (it.fillFromEnd) pushQuad({r.x + r.width - w, r.y, w, r.height}, {uv.x + uv.width - uw, uv.y, uw, uv.height}, it.color);
      else pushQuad({r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, it.color);
      return;
    }
    case UiFill::Vertical: {
      float h = r.height * f, uh = uv.height * f;
      // Screen y grows downwards: filling from the bottom keeps the lower part.
      if (!it.fillFromEnd) pushQuad({r.x, r.y + r.height - h, r.width, h}, {uv.x, uv.y + uv.height - uh, uv.width, uh}, it.color);
      else pushQuad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, uh}, it.color);
      return;
    }
    case UiFill::Radial: {
      // A fan from the centre, from the start edge round by the fill fraction.
      const int segments = std::max(1, static_cast<int>(std::ceil(64 * f)));
      float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
      // Angles clockwise from twelve o'clock on screen: top 0, right 90, bottom 180, left 270.
      const float startTurn[4] = {0.5f, 0.25f, 0.0f, 0.75f};
      const float start = startTurn[std::clamp(it.radialStart, 0, 3)];
      const float dir = it.clockwise ? 1.0f : -1.0f;
      auto point = [&](float t) {
        float ang = (start + dir * t) * 2.0f * kPi;
        // Walk the rectangle's edge rather than a circle, so a full fill covers all of it.
        float dx = std::sin(ang), dy = -std::cos(ang);
        float s = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        float px = 0.5f + 0.5f * dx * s, py = 0.5f + 0.5f * dy * s;
        return UiVertex{r.x + px * r.width, r.y + py * r.height, uv.x + px * uv.width, uv.y + py * uv.height,
                        it.color.r, it.color.g, it.color.b, it.color.a};
      };
      UiVertex c{cx, cy, uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f, it.color.r, it.color.g, it.color.b, it.color.a};
      for (int i = 0; i < segments; ++i) {
        float t0 = f * static_cast<float>(i) / segments, t1 = f * static_cast<float>(i + 1) / segments;
        uiVerts_.insert(uiVerts_.end(), {c, point(t0), point(t1)});
      }
      return;
    }
  }
}

void GLRenderer::flushUi(GLuint tex, int mode) {
  if (uiVerts_.empty()) return;
  gl::glBindTexture(GL_TEXTURE_2D, tex);
  gl::glUniform1i(uiMode_, mode);
  gl::glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)), uiVerts_.data(),
                   GL_STREAM_DRAW);
  gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
  ++drawCalls_;
  uiVerts_.clear();
}

void GLRenderer::drawUi(const FrameDrawList& list) {
  if (list.ui.empty()) return;
  gl::glViewport(0, 0, list.width, list.height);
  gl::glDisable(GL_DEPTH_TEST);
  gl::glEnable(GL_BLEND);
  gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::glUseProgram(uiProgram_);
  gl::glUniform2f(uiScreen_, static_cast<float>(list.width), static_cast<float>(list.height));
  gl::glUniform1i(uiTex_, 0);
  gl::glActiveTexture(GL_TEXTURE0);
  gl::glBindVertexArray(uiVao_);

  // Consecutive items that use the same texture share one draw call; order is kept.
  GLuint curTex = 0;
  int curMode = -1;
  for (const UiItem& it : list.ui) {
    if (it.color.a <= 0) continue;
    GLuint tex;
    int mode;
    if (it.kind == UiItemKind::Text) {
      tex = fontTex_[it.bold ? 1 : 0];
      mode = 1;
    } else {
      tex = texture(it.texture);
      mode = 0;
    }
    if (tex != curTex || mode != curMode) {
      flushUi(curTex, curMode);
      curTex = tex;
      curMode = mode;
    }
    if (it.kind == UiItemKind::Text) {
      glyphs_.clear();
      font(it.bold).layout(it.text, it.fontSize, it.rect, it.align, it.valign, it.wrap, glyphs_);
      for (const GlyphQuad& g : glyphs_) pushQuad(g.screen, g.uv, it.color);
    } else {
      pushFill(it);
    }
  }
  flushUi(curTex, curMode);
  gl::glBindVertexArray(0);
  gl::glDisable(GL_BLEND);
  gl::glEnable(GL_DEPTH_TEST);
}

std::vector<uint8_t> GLRenderer::readPixels(int width, int height) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows start at the bottom; images start at the top.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = px.data() + static_cast<size_t>(y) * row;
    uint8_t* b = px.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return px;
}

}  // namespace eng::desktop
