/*
 * Turns a FrameDrawList into OpenGL calls for one frame. init builds the programs, shadow targets,
 * fonts and interface buffers; it needs a current context and a finished gl::load. draw first
 * brings the shadow maps up to date, then runs drawPass for each camera, then drawUi on top.
 * Meshes and textures are uploaded when a draw first asks for them and kept until the destructor.
 * The methods depend on each other through GL's own state, so one that leaves a program, texture
 * unit or depth mask changed affects what runs next.
 */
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

// Returns the shader, or 0 with `error` filled. GL does not use 0 as a shader's name, so link can
// test for it. The log buffer starts zeroed, and a longer log is cut but still terminated.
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

// Both stages get the same `defines`, so a constant such as LIGHTS has one value across the
// program. Returns 0 with `error` filled on failure, and then leaves no shader or program behind.
GLuint link(const char* vs, const char* fs, bool gles, const char* what, std::string& error,
            const std::string& defines = "") {
  GLuint v = compile(GL_VERTEX_SHADER, shaderSource(vs, gles, false, defines), what, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, shaderSource(fs, gles, true, defines), what, error);
  if (!f) {
    gl::glDeleteShader(v);
    return 0;
  }
  GLuint p = gl::glCreateProgram();
  gl::glAttachShader(p, v);
  gl::glAttachShader(p, f);
  gl::glLinkProgram(p);
  // A shader attached to a program is only marked for deletion here and lives as long as the
  // program does. Nothing else has to keep v and f, and a failed link has just p left to delete.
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

// `mipmaps` also decides the wrapping: textures made with it repeat, so a material's tiling can
// run past 1, while the others clamp at the edge. The new texture stays bound to whichever unit is
// active.
GLuint makeTexture(int w, int h, GLenum format, const void* pixels, bool mipmaps) {
  GLuint t = 0;
  gl::glGenTextures(1, &t);
  gl::glBindTexture(GL_TEXTURE_2D, t);
  // By default GL expects each row to start on a four-byte boundary. With 1 the rows are read back
  // to back: a three-channel row of 5 pixels is 15 bytes, not 16.
  gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The mipmap filter may be set only when the smaller levels exist. Without them the texture
  // counts as incomplete and does not sample properly.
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
  // Reading inv with row and column swapped does the transpose. Only the 3x3 part is copied, so
  // the model's translation does not reach the normals. For a model stretched by 2 along x the
  // entry at (0, 0) is 0.5, which keeps normals at right angles to the stretched surface.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) r.at(row, col) = inv.at(col, row);
  return r;
}

// A view down -z and a square projection of ninety degrees, as each face of a cube of depth is
// drawn; the faces' up directions are the ones the cube's lookup expects.
Mat4 lookAlong(Vec3 eye, Vec3 f, Vec3 up) {
  // f must be of unit length and at right angles to `up`, as the pairs in kFaceAxis and kFaceUp
  // are. The rows are the camera's axes, and the last column moves the eye to the origin. With the
  // eye at (0, 0, 5) looking along -z, the third row is (0, 0, 1) with -5, so a point at z = 3
  // gets -2: two units ahead.
  const Vec3 side = Vec3::cross(f, up).normalized();
  const Vec3 u = Vec3::cross(side, f);
  Mat4 r;
  const Vec3 rows[3] = {side, u, f * -1.0f};
  for (int i = 0; i < 3; ++i) {
    r.at(i, 0) = rows[i].x;
    r.at(i, 1) = rows[i].y;
    r.at(i, 2) = rows[i].z;
    r.at(i, 3) = -Vec3::dot(rows[i], eye);
  }
  return r;
}

// The ones at (0, 0) and (1, 1) give ninety degrees: a point as far to the side as it is ahead
// lands on the edge. f must be greater than n, or the division breaks; drawLampShadows sees to
// that. With n = 1 and f = 3 the depth terms are -2 and -3, so a point 1 ahead gets depth (2 - 3)
// / 1 = -1 and a point 3 ahead gets (6 - 3) / 3 = 1.
Mat4 cubeProjection(float n, float f) {
  Mat4 r;
  for (float& v : r.m) v = 0;
  r.at(0, 0) = 1;
  r.at(1, 1) = 1;
  r.at(2, 2) = -(f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = -1;
  return r;
}

// The order is that of GL's cube faces, +x, -x, +y, -y, +z, -z, because the face number is added
// to GL_TEXTURE_CUBE_MAP_POSITIVE_X. outsideFace relies on it too: face / 2 is the axis and an
// even face looks along its positive side.
const Vec3 kFaceAxis[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
const Vec3 kFaceUp[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};

// Whether a box (relative to the lamp) lies wholly outside the ninety-degree view along a face.
bool outsideFace(const Bounds& b, int face) {
  const int a = face / 2, u = (a + 1) % 3, v = (a + 2) % 3;
  auto get = [](Vec3 p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; };
  // `ahead` is how far the box reaches along the face, and the view is as wide to each side as it
  // is deep. A box from (2, -1, -1) to (3, 1, 1) has ahead = 3 on face 0 and is kept, -2 on face 1
  // and is out. On face 2 ahead is 1 while its least x is 2, so it is out as well. The test uses
  // the box's deepest reach, so it may keep a box that lies just outside but does not drop one
  // that is in view.
  const float ahead = face % 2 == 0 ? get(b.max, a) : -get(b.min, a);
  return ahead < 0 || ahead - get(b.min, u) < 0 || ahead + get(b.max, u) < 0 || ahead - get(b.min, v) < 0 ||
         ahead + get(b.max, v) < 0;
}

// What a shadow map was drawn from, to tell whether it must be drawn again.
struct KeyHash {
  uint64_t h = 1469598103934665603ull;
  // The hash runs on from call to call, so the same data in another order gives another key. A
  // reordered caster list therefore causes a redraw.
  void bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  // The mesh goes in by address and version, not by its vertices, so an edit to a mesh shows in
  // the key only through its version. Materials are left out, since a depth map does not depend on
  // them.
  void draw(const MeshDraw& d) {
    const Mesh* m = d.mesh;
    bytes(&m, sizeof m);
    bytes(&m->version, sizeof m->version);
    bytes(d.model.m, sizeof d.model.m);
  }
};

}  // namespace

GLRenderer::~GLRenderer() {
  // With no functions loaded there can be no GL objects to delete. Otherwise the context must
  // still be current, which holds in Session because renderer_ is declared after win_ and is
  // therefore destroyed first.
  if (!gl::glDeleteBuffers) return;
  for (auto& [m, g] : meshes_) {
    gl::glDeleteBuffers(1, &g.vbo);
    gl::glDeleteBuffers(1, &g.ibo);
    gl::glDeleteVertexArrays(1, &g.vao);
  }
  // Names whose picture was not found hold white_ here, so that texture may be deleted more than
  // once. GL ignores names that no longer exist, and 0.
  for (auto& [n, t] : textures_) gl::glDeleteTextures(1, &t);
  if (white_) gl::glDeleteTextures(1, &white_);
  gl::glDeleteTextures(2, fontTex_);
  if (uiVbo_) gl::glDeleteBuffers(1, &uiVbo_);
  if (uiVao_) gl::glDeleteVertexArrays(1, &uiVao_);
  for (GLuint p : meshPrograms_)
    if (p) gl::glDeleteProgram(p);
  if (shadowProgram_) gl::glDeleteProgram(shadowProgram_);
  if (depthProgram_) gl::glDeleteProgram(depthProgram_);
  for (GLuint f : {shadowFbo_, stillFbo_})
    if (f) gl::glDeleteFramebuffers(1, &f);
  for (GLuint t : {shadowTex_, stillTex_})
    if (t) gl::glDeleteTextures(1, &t);
  for (LampCube& c : lampCubes_) {
    for (GLuint f : {c.fbo, c.stillFbo})
      if (f) gl::glDeleteFramebuffers(1, &f);
    for (GLuint t : {c.tex, c.stillTex})
      if (t) gl::glDeleteTextures(1, &t);
  }
  if (uiProgram_) gl::glDeleteProgram(uiProgram_);
}

// Returning false leaves what was made so far in the members, where the destructor finds it.
// Missing shadow targets or a missing bold font are only warnings; a missing program or regular
// font ends the start-up.
bool GLRenderer::init(bool gles, const std::string& contentDir, std::string& error) {
  contentDir_ = contentDir;
  // One program is built for each number of lamps, first without the moon and then with it. Index
  // 0 is no lamps and no moon; index kMaxPointLights + 1 is no lamps with the moon. programFor has
  // to pick indices by the same rule.
  for (int n = 0; n < kPrograms; ++n) {
    const int lights = n % (kMaxPointLights + 1);
    const GLuint p = link(kMeshVertexShader, kMeshFragmentShader, gles, "mesh", error,
                          "#define LIGHTS " + std::to_string(lights) + "\n#define MOON " +
                              (n > kMaxPointLights ? "1" : "0") + "\n");
    if (!p) return false;
    meshPrograms_[n] = p;
    auto u = [&](const char* name) { return gl::glGetUniformLocation(p, name); };
    // The list is positional, so the names must stay in the order of the fields of MeshUniforms. A
    // uniform that a variant does not use gets location -1, and GL ignores values set on -1, so
    // drawPass can set them without asking.
    mu_[n] = {u("uModel"),       u("uNormalMatrix"), u("uViewProj"),    u("uTiling"),      u("uColor"),
              u("uEmission"),    u("uTex"),          u("uHasTex"),      u("uAmbient"),     u("uHasSun"),
              u("uSunDir"),      u("uSunColor"),     u("uPointPos"),    u("uPointColor"),  u("uPointDir"),
              u("uEye"),         u("uFogOn"),        u("uFogColor"),    u("uFogRange"),    u("uBrightness"),
              u("uOutline"),     u("uWorldUV"),      u("uShadowOn"),    u("uSunViewProj"), u("uShadowMap"),
              u("uShadowTexel"), u("uLampSlot"),     u("uLampPlanes"),  u("uLampShadow0"), u("uLampShadow1"),
              u("uLampTexel")};
  }
  uiProgram_ = link(kUiVertexShader, kUiFragmentShader, gles, "interface", error);
  if (!uiProgram_) return false;

  shadowProgram_ = link(kShadowVertexShader, kShadowFragmentShader, gles, "shadow", error);
  if (!shadowProgram_) return false;
  shadowModel_ = gl::glGetUniformLocation(shadowProgram_, "uModel");
  depthProgram_ = link(kDepthVertexShader, kShadowFragmentShader, gles, "depth", error);
  if (!depthProgram_) return false;
  depthModel_ = gl::glGetUniformLocation(depthProgram_, "uModel");
  depthViewProj_ = gl::glGetUniformLocation(depthProgram_, "uViewProj");
  shadowViewProj_ = gl::glGetUniformLocation(shadowProgram_, "uSunViewProj");
  // Without a depth map the moon still lights the scene, only without shadows.
  shadowReady_ = makeShadowMap();
  if (!shadowReady_) log::warning("The moon's shadow map could not be made: drawing without shadows");
  // The lamps' cubes are drawn with the same shadow pass, so they are tried only once the moon's
  // map works.
  lampReady_ = shadowReady_ && makeLampCubes();
  if (shadowReady_ && !lampReady_) log::warning("The lamps' shadow cubes could not be made: lamps throw no shadows");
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
  // With the bold file missing, bold_ becomes a copy of the regular font. Its atlas is then
  // uploaded a second time below, so fontTex_[1] is valid in both cases.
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
  // The vertex array records these three attributes together with uiVbo_, the buffer bound while
  // they are set. flushUi can then refill that buffer without describing it again. A vertex is
  // eight floats: position at byte 0, uv at 8, colour at 16.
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

// Returns the mesh's buffers, uploading when the mesh is new or its version differs from the one
// uploaded. Code that edits vertices or indices must change the version, or the old shape stays on
// screen. An upload ends with no vertex array bound, so callers bind g.vao after this call.
const GLRenderer::GpuMesh& GLRenderer::gpuMesh(const Mesh& m) {
  GpuMesh& g = meshes_[&m];
  if (g.vao && g.version == m.version) return g;
  if (!g.vao) {
    gl::glGenVertexArrays(1, &g.vao);
    gl::glGenBuffers(1, &g.vbo);
    gl::glGenBuffers(1, &g.ibo);
  }
  // The vertex array has to be bound first, because the index buffer binding is stored in it.
  // Bound earlier, the index buffer would be attached to some other mesh's array.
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

// Each name is resolved once and the result stays in textures_. An empty name gives the white
// pixel, which drawPass takes to mean no texture. A new texture is bound to the active unit, so
// drawPass makes unit 0 active before its draws.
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
  // The last argument asks for four channels whatever the file holds, which is why the upload can
  // use GL_RGBA and the channel count in n is not needed.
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
  // A picture that was not found is stored too, as white_, so the files are tried and the warning
  // is logged once rather than every frame.
  textures_[name] = t;
  return t;
}

namespace {

// A depth texture read by shadow lookups: filtered, clamped, and compared against the depth asked for.
void setShadowSampling(GLenum target) {
  gl::glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // In compare mode a lookup returns how much of the sample is lit: 1 where the depth asked for is
  // no greater than the stored one, blended by the linear filter. ES 3.0 allows linear filtering
  // of a depth texture only in this mode.
  gl::glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// A framebuffer that writes only depth, into `tex` (a 2D texture, or the first face of a cube), left bound.
bool depthOnlyTarget(GLuint& fbo, GLenum attachTarget, GLuint tex) {
  gl::glGenFramebuffers(1, &fbo);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, attachTarget, tex, 0);
  // There is no colour attachment, and desktop GL 3.3 calls a framebuffer incomplete when its draw
  // or read buffer names one that is absent.
  const GLenum none = GL_NONE;
  gl::glDrawBuffers(1, &none);
  gl::glReadBuffer(GL_NONE);
  return gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

// The state every shadow map is drawn in: depth only, both faces, over the whole square map.
void GLRenderer::beginDepthPass(int size) {
  // Scissor and depth mask affect glClear as well as drawing, and the scissor also cuts blits.
  // Both are therefore set before a still map is cleared or copied.
  gl::glDisable(GL_SCISSOR_TEST);
  gl::glViewport(0, 0, size, size);
  gl::glDepthMask(GL_TRUE);
  gl::glEnable(GL_DEPTH_TEST);
  gl::glDepthFunc(GL_LEQUAL);
  gl::glDisable(GL_CULL_FACE);
  // Pushes the depth a little away from the light so that lit faces do not shadow themselves.
  gl::glEnable(GL_POLYGON_OFFSET_FILL);
  gl::glPolygonOffset(1.5f, 2.0f);
  // drawCasters and drawCubeFace set uniforms without choosing a program, so this one must stay in
  // use until the pass ends. The two callers switch the polygon offset off again themselves.
  gl::glUseProgram(shadowProgram_);
}

bool GLRenderer::makeShadowMap() {
  auto make = [](GLuint& tex, GLuint& fbo) {
    gl::glGenTextures(1, &tex);
    gl::glBindTexture(GL_TEXTURE_2D, tex);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    setShadowSampling(GL_TEXTURE_2D);
    return depthOnlyTarget(fbo, GL_TEXTURE_2D, tex);
  };
  // When the first target fails the second is not made, and its names are not filled in. Both
  // textures have the same size and format, which the depth blit between them requires.
  const bool complete = make(shadowTex_, shadowFbo_) && make(stillTex_, stillFbo_);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::glBindTexture(GL_TEXTURE_2D, 0);
  return complete;
}

bool GLRenderer::makeLampCubes() {
  bool complete = true;
  auto make = [&](GLuint& tex, GLuint& fbo) {
    gl::glGenTextures(1, &tex);
    gl::glBindTexture(GL_TEXTURE_CUBE_MAP, tex);
    for (int f = 0; f < 6; ++f)
      gl::glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_DEPTH_COMPONENT24, kLampSize, kLampSize, 0,
                       GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    setShadowSampling(GL_TEXTURE_CUBE_MAP);
    gl::glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // The call stands before && so that every target is made even after one has failed, while one
    // failure still makes the result false.
    complete = depthOnlyTarget(fbo, GL_TEXTURE_CUBE_MAP_POSITIVE_X, tex) && complete;
  };
  for (LampCube& c : lampCubes_) {
    make(c.tex, c.fbo);
    make(c.stillTex, c.stillFbo);
  }
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  return complete;
}

// Draws the casters of the kinds asked for into the framebuffer that is bound. `still` and
// `moving` are separate switches: drawShadowMap passes true, false for the kept map and false,
// true for what goes over the copy.
void GLRenderer::drawCasters(const MeshDraw* casters, size_t count, bool still, bool moving, const Mat4& viewProj) {
  gl::glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, viewProj.m);
  for (size_t i = 0; i < count; ++i) {
    const MeshDraw& d = casters[i];
    if (!d.mesh || d.mesh->indices.empty() || (d.still ? !still : !moving)) continue;
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, d.model.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

// The moon's map of what stands still is drawn again only when that changed or the map moved (it
// moves in steps of a couple of metres as the player walks); what moves is drawn over a copy of it
// each frame.
void GLRenderer::drawShadowMap(const FrameDrawList& list) {
  // The key covers the map's matrix and each still caster, so any of these changing redraws the
  // kept map. Casters that move are left out, or the key would change every frame; one that stops
  // moving joins the key and so causes a redraw.
  KeyHash key;
  key.bytes(list.sunViewProj.m, sizeof list.sunViewProj.m);
  bool moving = false;
  for (const MeshDraw& d : list.shadowCasters) {
    if (d.still) key.draw(d);
    else moving = true;
  }
  beginDepthPass(kShadowSize);
  if (!stillValid_ || key.h != stillKey_) {
    gl::glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
    gl::glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(list.shadowCasters.data(), list.shadowCasters.size(), true, false, list.sunViewProj);
    stillKey_ = key.h;
    stillValid_ = true;
  }
  // With nothing moving, the kept map is used directly and the copy is skipped. drawPass binds
  // whichever map sunMap_ names, so this has to run before the cameras are drawn.
  sunMap_ = stillTex_;
  if (moving) {
    // The copy brings the still depths along, and the depth test then keeps the nearer of a still
    // and a moving surface. Binding GL_FRAMEBUFFER afterwards points both reading and drawing at
    // shadowFbo_.
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    gl::glBlitFramebuffer(0, 0, kShadowSize, kShadowSize, 0, 0, kShadowSize, kShadowSize, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    drawCasters(list.shadowCasters.data(), list.shadowCasters.size(), false, true, list.sunViewProj);
    sunMap_ = shadowTex_;
  }
  gl::glBindVertexArray(0);
  gl::glDisable(GL_POLYGON_OFFSET_FILL);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws a lamp's still or moving casters into one face of a cube: only those that lie in the
// face's quarter of the view.
void GLRenderer::drawCubeFace(const LampShadow& s, const MeshDraw* casters, const Mat4& proj, int face, GLuint fbo,
                              GLuint tex, bool still) {
  gl::glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // One framebuffer serves all six faces, so the face is attached anew before each use.
  gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, tex, 0);
  // Only the still cube starts from an empty face. For moving casters copyCubeFace has just filled
  // the face with the still depths, and a clear would lose them.
  if (still) gl::glClear(GL_DEPTH_BUFFER_BIT);
  const Mat4 vp = proj * lookAlong(s.position, kFaceAxis[face], kFaceUp[face]);
  gl::glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, vp.m);
  for (uint32_t i = 0; i < s.casterCount; ++i) {
    const MeshDraw& d = casters[i];
    // casterBounds_ is indexed like `casters` and must belong to this lamp; drawLampShadows fills
    // it just before.
    if (!d.mesh || d.mesh->indices.empty() || d.still != still || outsideFace(casterBounds_[i], face)) continue;
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, d.model.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

// Replaces one face of the cube that is sampled with the still one's. Both framebuffers may have
// another face attached from earlier use, so each is pointed at this face first. A depth blit must
// use GL_NEAREST.
void GLRenderer::copyCubeFace(int lamp, int face) {
  const LampCube& c = lampCubes_[lamp];
  const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
  gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, c.stillFbo);
  gl::glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, c.stillTex, 0);
  gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, c.fbo);
  gl::glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, c.tex, 0);
  gl::glBlitFramebuffer(0, 0, kLampSize, kLampSize, 0, 0, kLampSize, kLampSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// Each lamp's cube of what stands still is drawn again only when the lamp or something still in its
// reach changed. The cube drawn with is a copy of it, with what moves (Gloomling, a door) drawn over
// it each frame on the faces it is in; a face it has left gets the still one's copy back.
void GLRenderer::drawLampShadows(const FrameDrawList& list) {
  beginDepthPass(kLampSize);
  for (size_t k = 0; k < list.lampShadows.size() && k < static_cast<size_t>(kMaxShadowLamps); ++k) {
    const LampShadow& s = list.lampShadows[k];
    const MeshDraw* casters = list.lampCasters.data() + s.firstCaster;
    // Position and range are part of the key because they shape all six views. When another lamp
    // takes over this slot, its key differs and the cube is drawn afresh.
    KeyHash key;
    key.bytes(&s.position, sizeof s.position);
    key.bytes(&s.range, sizeof s.range);
    casterBounds_.clear();
    uint8_t movingFaces = 0;
    for (uint32_t i = 0; i < s.casterCount; ++i) {
      // The bounds are kept relative to the lamp, as outsideFace expects. Still casters get an
      // entry too, before the loop moves on, so that the indices stay in step with the casters.
      const Bounds b = casters[i].mesh->bounds.transformed(casters[i].model);
      casterBounds_.push_back({b.min - s.position, b.max - s.position});
      if (casters[i].still) {
        key.draw(casters[i]);
        continue;
      }
      for (int f = 0; f < 6; ++f)
        if (!outsideFace(casterBounds_.back(), f)) movingFaces |= static_cast<uint8_t>(1u << f);
    }
    // The far plane is at least twice the near one, which keeps cubeProjection from dividing by
    // zero for a tiny range. drawPass hands the shader the same two distances, so both places must
    // change together.
    const Mat4 proj = cubeProjection(kLampNear, std::max(s.range, kLampNear * 2));
    LampCube& cube = lampCubes_[k];
    if (!cube.valid || cube.key != key.h) {
      for (int f = 0; f < 6; ++f) drawCubeFace(s, casters, proj, f, cube.stillFbo, cube.stillTex, true);
      cube.key = key.h;
      cube.valid = true;
      // A new still cube makes all six copies out of date, so every face is copied again below.
      cube.sameFaces = 0;
    }
    // A set bit in sameFaces means the face already equals the still cube. Say a door moves on
    // face 0 only: the first frame copies all six faces, draws the door on face 0 and leaves
    // sameFaces at 62. While the door stays there, only face 0 is copied and drawn. Once it has
    // left, face 0 is copied one last time, the bits reach 63, and later frames touch no face.
    for (int f = 0; f < 6; ++f) {
      const bool moves = movingFaces >> f & 1u;
      if (!moves && (cube.sameFaces >> f & 1u)) continue;
      copyCubeFace(static_cast<int>(k), f);
      if (moves) drawCubeFace(s, casters, proj, f, cube.fbo, cube.tex, false);
      if (moves) cube.sameFaces &= static_cast<uint8_t>(~(1u << f));
      else cube.sameFaces |= static_cast<uint8_t>(1u << f);
    }
  }
  gl::glBindVertexArray(0);
  gl::glDisable(GL_POLYGON_OFFSET_FILL);
  gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::draw(const FrameDrawList& list) {
  drawCalls_ = 0;
  // The shadow maps come first: drawPass samples them, and they change the framebuffer and the
  // viewport, which is set back below.
  if (shadowReady_ && list.sunShadows) drawShadowMap(list);
  if (lampReady_ && !list.lampShadows.empty()) drawLampShadows(list);
  gl::glDisable(GL_SCISSOR_TEST);
  gl::glViewport(0, 0, list.width, list.height);
  gl::glDepthMask(GL_TRUE);
  gl::glClearColor(0, 0, 0, 1);
  // Clears the whole window, since the cameras' viewports need not cover all of it.
  gl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraPass& pass : list.cameras) drawPass(list, pass);
  drawUi(list);
}

void GLRenderer::drawPass(const FrameDrawList& list, const CameraPass& pass) {
  GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
  GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
  gl::glViewport(x, y, w, h);
  gl::glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport but obeys the scissor, so this keeps the camera's clear inside
  // its own rectangle.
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

  // What the whole pass shares goes to every program: the draws switch between them as the number
  // of lamps on them changes.
  const Mat4 vp = pass.projection * pass.view;
  // These repeat the conditions under which draw updated the maps, so a map that was not drawn
  // this frame is not used as a shadow.
  const bool shadows = shadowReady_ && list.sunShadows;
  const size_t lamps = lampReady_ ? std::min<size_t>(list.lampShadows.size(), kMaxShadowLamps) : 0;
  for (int n = 0; n < kPrograms; ++n) {
    const MeshUniforms& u = mu_[n];
    gl::glUseProgram(meshPrograms_[n]);
    gl::glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, vp.m);
    gl::glUniform3f(u.eye, pass.eye.x, pass.eye.y, pass.eye.z);
    gl::glUniform3f(u.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    gl::glUniform1i(u.hasSun, list.hasSun ? 1 : 0);
    if (list.hasSun) {
      Vec3 d = list.sun.direction.normalized();
      gl::glUniform3f(u.sunDir, d.x, d.y, d.z);
      float i = list.sun.intensity;
      gl::glUniform3f(u.sunColor, list.sun.color.r * i, list.sun.color.g * i, list.sun.color.b * i);
    }
    gl::glUniform1i(u.fogOn, list.fog ? 1 : 0);
    gl::glUniform3f(u.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
    gl::glUniform2f(u.fogRange, list.fogStart, list.fogEnd);
    gl::glUniform1f(u.brightness, list.brightness);
    // Sampler units are fixed: 0 the material's picture, 1 the moon's map, 2 and 3 the lamps'
    // cubes. They are set even with shadows off, because samplers of different types left on the
    // same unit make a draw fail.
    gl::glUniform1i(u.tex, 0);
    gl::glUniform1i(u.shadowOn, shadows ? 1 : 0);
    gl::glUniform1i(u.shadowMap, 1);
    if (shadows) {
      gl::glUniformMatrix4fv(u.sunViewProj, 1, GL_FALSE, list.sunViewProj.m);
      gl::glUniform1f(u.shadowTexel, 1.0f / kShadowSize);
    }
    gl::glUniform1i(u.lampShadow0, 2);
    gl::glUniform1i(u.lampShadow1, 3);
    gl::glUniform1f(u.lampTexel, 1.0f / kLampSize);
    float planes[2 * kMaxShadowLamps] = {};
    for (size_t k = 0; k < lamps; ++k) {
      planes[2 * k] = kLampNear;
      // The far distance must equal the one drawLampShadows projected with, or the depths compared
      // would not match.
      planes[2 * k + 1] = std::max(list.lampShadows[k].range, kLampNear * 2);
    }
    gl::glUniform2fv(u.lampPlanes, kMaxShadowLamps, planes);
  }
  gl::glActiveTexture(GL_TEXTURE1);
  // Without moon shadows the unit still gets a depth texture, which fits the sampler's type,
  // though shadowOn is 0.
  gl::glBindTexture(GL_TEXTURE_2D, shadows ? sunMap_ : shadowTex_);
  for (int k = 0; k < kMaxShadowLamps; ++k) {
    gl::glActiveTexture(GL_TEXTURE2 + k);
    gl::glBindTexture(GL_TEXTURE_CUBE_MAP, lampCubes_[k].tex);
  }
  gl::glActiveTexture(GL_TEXTURE0);

  // The opaque draws' depth first, nearest first as the list has them; then each pixel is lit once,
  // by the surface in front, and the lit draws can go in the order that changes the least state.
  uint32_t opaque = 0;
  // Counts the draws before the first transparent one. The list must therefore hold the opaque
  // draws first; an opaque draw after a transparent one would miss the depth pass and the sorting.
  while (opaque < pass.drawCount) {
    const MeshDraw& d = list.meshes[pass.firstDraw + opaque];
    if (d.material && (d.material->transparent() || d.tint.a < 0.999f)) break;
    ++opaque;
  }
  // With colour writes off this pass fills only the depth buffer. The lit draws later pass at
  // equal depth through GL_LEQUAL, so both passes need the same matrices and must skip the same
  // draws.
  gl::glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  gl::glUseProgram(depthProgram_);
  gl::glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, vp.m);
  for (uint32_t k = 0; k < opaque; ++k) {
    const MeshDraw& d = list.meshes[pass.firstDraw + k];
    if (!d.mesh || !d.material || d.mesh->indices.empty()) continue;
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(depthModel_, 1, GL_FALSE, d.model.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  gl::glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  litOrder_.resize(pass.drawCount);
  for (uint32_t k = 0; k < pass.drawCount; ++k) litOrder_[k] = pass.firstDraw + k;
  // Only the opaque front part is sorted; the transparent rest keeps the list's order, which
  // blending depends on. Lamp count and moonHidden come first because they pick the program, then
  // the material. The index breaks ties, so equal draws keep a fixed order.
  std::sort(litOrder_.begin(), litOrder_.begin() + opaque, [&](uint32_t a, uint32_t b) {
    const MeshDraw& x = list.meshes[a];
    const MeshDraw& y = list.meshes[b];
    if (x.lightCount != y.lightCount) return x.lightCount < y.lightCount;
    if (x.moonHidden != y.moonHidden) return x.moonHidden;
    if (x.material != y.material) return x.material.get() < y.material.get();
    return a < b;
  });

  bool blending = false;
  gl::glDisable(GL_BLEND);
  int program = -1;
  const Material* lastMat = nullptr;
  Color lastTint{-1, -1, -1, -1};
  const MeshDraw* lastLit = nullptr;
  float pos[4 * kMaxPointLights], col[4 * kMaxPointLights], dir[4 * kMaxPointLights];
  for (uint32_t k = 0; k < pass.drawCount; ++k) {
    const MeshDraw& d = list.meshes[litOrder_[k]];
    if (!d.mesh || !d.material || d.mesh->indices.empty()) continue;
    bool transparent = d.material->transparent() || d.tint.a < 0.999f;
    if (transparent && !blending) {
      // Transparent draws come last, back to front: blend and keep the depth buffer as it is.
      gl::glEnable(GL_BLEND);
      // Alpha has its own factors so that drawing over an opaque pixel leaves it opaque: 0.5 over
      // 1 gives 0.5 + 1 * 0.5 = 1. With the colour's factors it would give 0.25 + 0.5 = 0.75.
      gl::glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl::glDepthMask(GL_FALSE);
      blending = true;
    }
    // Light indices count from the pass's first light. The count stops at the first index outside
    // the pass, so any that follow it are not used either.
    int n = 0;
    while (n < d.lightCount && d.lightIndex[n] < pass.lightCount) ++n;
    // moonHidden counts only while the moon's shadows are on; otherwise the draw is treated as one
    // the moon can reach.
    const int p = programFor(n, !(shadows && d.moonHidden));
    const MeshUniforms& u = mu_[p];
    if (p != program) {
      gl::glUseProgram(meshPrograms_[p]);
      program = p;
      // Uniform values belong to a program, so after a switch the new one may still hold another
      // draw's material and lamps. Forgetting both makes the code below set them again.
      lastMat = nullptr;
      lastLit = nullptr;
    }
    // A draw with the same lamps as the last one keeps the arrays already uploaded. lastLit points
    // into the list, which does not change during the pass.
    if (n > 0 && !(lastLit && lastLit->lightCount == d.lightCount && lastLit->lightIndex == d.lightIndex)) {
      // Says for each shadow cube which of this draw's lamps owns it, or -1 for none. The
      // initialiser covers two cubes; with a larger kMaxShadowLamps the rest would start at 0,
      // which names the first lamp.
      GLint slot[kMaxShadowLamps] = {-1, -1};
      for (int j = 0; j < n; ++j) {
        const LightDraw& l = list.lights[pass.firstLight + d.lightIndex[j]];
        pos[4 * j] = l.position.x; pos[4 * j + 1] = l.position.y; pos[4 * j + 2] = l.position.z;
        // The fourth component holds the inverse of the range, and the lower limit keeps a range
        // of 0 from dividing by zero.
        pos[4 * j + 3] = 1.0f / std::max(l.range, 0.01f);
        col[4 * j] = l.color.r * l.intensity; col[4 * j + 1] = l.color.g * l.intensity; col[4 * j + 2] = l.color.b * l.intensity;
        Vec3 ld = l.direction.normalized();
        dir[4 * j] = ld.x; dir[4 * j + 1] = ld.y; dir[4 * j + 2] = ld.z;
        // The cone's soft edge, over the outer fifth of its angle's cosine; none for a point light.
        const bool spot = l.spotCos > -1;
        // The outer edge of the cone goes with the colour and the inner edge with the direction.
        // With spotCos = 0.5 the inner edge is 0.5 + 0.5 * 0.2 = 0.6. A cosine is not below -1, so
        // -3 and -2 put every direction inside a point light's cone.
        col[4 * j + 3] = spot ? l.spotCos : -3.0f;
        dir[4 * j + 3] = spot ? l.spotCos + (1 - l.spotCos) * 0.2f : -2.0f;
        if (l.shadowMap >= 0 && static_cast<size_t>(l.shadowMap) < lamps) slot[l.shadowMap] = j;
      }
      gl::glUniform4fv(u.pointPos, n, pos);
      gl::glUniform4fv(u.pointColor, n, col);
      gl::glUniform4fv(u.pointDir, n, dir);
      gl::glUniform1iv(u.lampSlot, kMaxShadowLamps, slot);
      lastLit = &d;
    }
    if (d.material.get() != lastMat || !(d.tint == lastTint)) {
      const Material& m = *d.material;
      gl::glUniform4f(u.color, m.color.r * d.tint.r, m.color.g * d.tint.g, m.color.b * d.tint.b, m.color.a * d.tint.a);
      gl::glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
      gl::glUniform1f(u.outline, m.getFloat("_Outline", 0));
      gl::glUniform2f(u.tiling, m.tiling.x, m.tiling.y);
      gl::glUniform1i(u.worldUV, m.getFloat("worldUV") > 0 ? 1 : 0);
      GLuint t = texture(m.texture);
      gl::glBindTexture(GL_TEXTURE_2D, t);
      // texture returns white_ for an empty name and for a picture that was not found, and both
      // are drawn in plain colour.
      gl::glUniform1i(u.hasTex, t != white_ ? 1 : 0);
      lastMat = d.material.get();
      lastTint = d.tint;
    }
    const GpuMesh& g = gpuMesh(*d.mesh);
    gl::glUniformMatrix4fv(u.model, 1, GL_FALSE, d.model.m);
    Mat4 nm = normalMatrix(d.model);
    gl::glUniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, nm.m);
    gl::glBindVertexArray(g.vao);
    gl::glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  gl::glBindVertexArray(0);
  // The depth mask must be on again before the next clear, which would otherwise leave the depth
  // buffer as it was. Scissoring goes off so that the interface can cover the whole window.
  gl::glDepthMask(GL_TRUE);
  gl::glDisable(GL_BLEND);
  gl::glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::pushQuad(const Rect& r, const Rect& uv, Color c) {
  UiVertex a{r.x, r.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
  UiVertex b{r.x + r.width, r.y, uv.x + uv.width, uv.y, c.r, c.g, c.b, c.a};
  UiVertex cc{r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height, c.r, c.g, c.b, c.a};
  UiVertex d{r.x, r.y + r.height, uv.x, uv.y + uv.height, c.r, c.g, c.b, c.a};
  // The corners run clockwise from the top left, and the quad is split along the diagonal from a
  // to cc. The interface is drawn without indices, so a and cc are stored twice.
  uiVerts_.insert(uiVerts_.end(), {a, b, cc, a, cc, d});
}

void GLRenderer::pushFill(const UiItem& it) {
  float f = std::clamp(it.fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  Rect r = it.rect, uv = it.uv;
  switch (it.fill) {
    case UiFill::None: pushQuad(r, uv, it.color); return;
    case UiFill::Horizontal: {
      // Rectangle and uv shrink by the same share, so the picture is cut off rather than squeezed.
      // A bar 200 wide at 0.25 draws 50 pixels, starting at x + 150 when it fills from the end.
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
        // Stretches the direction until its longer part is 1, which puts the point on the edge of
        // a unit square. An eighth of a turn gives about (0.707, -0.707), s is about 1.414, and
        // the point is (1, 0): the top right corner.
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
  // Also covers the first call from drawUi, when no texture has been chosen yet and nothing is
  // queued.
  if (uiVerts_.empty()) return;
  gl::glBindTexture(GL_TEXTURE_2D, tex);
  gl::glUniform1i(uiMode_, mode);
  gl::glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Giving the buffer new contents as a whole lets the driver hand out fresh memory while the GPU
  // still reads the previous batch.
  gl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)), uiVerts_.data(),
                   GL_STREAM_DRAW);
  gl::glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
  ++drawCalls_;
  uiVerts_.clear();
}

void GLRenderer::drawUi(const FrameDrawList& list) {
  if (list.ui.empty()) return;
  gl::glViewport(0, 0, list.width, list.height);
  // Items are painted in list order, later ones over earlier ones, so depth plays no part here.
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
    // The queued quads belong to the old texture and mode, so they are drawn before either
    // changes. Two panels with one picture, a text and another such panel make three draw calls.
    if (tex != curTex || mode != curMode) {
      flushUi(curTex, curMode);
      curTex = tex;
      curMode = mode;
    }
    if (it.kind == UiItemKind::Text) {
      // glyphs_ and uiVerts_ are members, so their memory is used again from item to item.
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

// Reads the framebuffer as it stands, so it belongs after draw and before the buffers are swapped;
// Session::screenshot draws the list again for that reason. The result is tightly packed RGBA,
// which is what writePng takes.
std::vector<uint8_t> GLRenderer::readPixels(int width, int height) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL rows start at the bottom; images start at the top.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and
  // 3 change places while row 2 stays.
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
