/*
 * Holds the GLSL bodies for meshes, the user interface and the depth passes, and joins a body to
 * the header its API needs. The bodies carry no version line, so they must go through shaderSource
 * before being compiled. The mesh vertex shader hands world position, normal and texture
 * coordinates to the fragment shader, which adds ambient, moon and lamp light, then emission,
 * outline and fog in that order. Lamp light fades with the square of the distance left: at range
 * 10, a point 5 away gets (1 - 0.5) squared, or 0.25.
 */
#include "desktop/shaders.h"

namespace eng::desktop {

std::string shaderSource(const char* body, bool gles, bool fragment, const std::string& defines) {
  // The version line has to come before anything else in the source. Both versions accept the
  // attribute locations and texture() calls the bodies use, so one body serves both.
  std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
  // ES gives fragment shaders no default float precision, so one without this line would not
  // compile. The bodies ask for highp by name where depth is compared. ES also wants a uniform
  // declared in both stages to have the same precision, so one added to both must state it.
  if (gles) s += fragment ? "precision mediump float;\nprecision mediump int;\n" : "precision highp float;\n";
  // Defines go after the version and before the code that tests them. The mesh fragment shader
  // needs LIGHTS and MOON, which choose its branches and size its light arrays. Separate defines
  // need their own line breaks; the last may do without, as each body opens with one.
  s += defines;
  s += body;
  return s;
}

const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uTiling;
uniform int uWorldUV;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
// The depth pass before the lit one computes the position the same way: both must land on the same
// depth to the last bit.
invariant gl_Position;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUV = aUV * uTiling;
  // Walls, floors and furniture share one box: their surfaces are laid on in metres of the world, on
  // the plane the face lies in, so a long wall repeats its paper instead of stretching it.
  if (uWorldUV != 0) {
    vec3 n = abs(normalize(vNormal));
    vec2 plane = n.y > max(n.x, n.z) ? w.xz : (n.x > n.z ? vec2(w.z, -w.y) : vec2(w.x, -w.y));
    vUV = plane * uTiling;
  }
  gl_Position = uViewProj * w;
}
)";

// One directional light (MOON 0 leaves it out, for what lies wholly in its shadow), LIGHTS point or
// spot lights (a program for each count from none to eight, so a surface pays for the lamps that
// reach it and no more), ambient, emission and distance fog.
// Up to two of the lamps throw shadows from cubes of depth around them.
const char* const kMeshFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uAmbient;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
#if LIGHTS > 0
uniform vec4 uPointPos[LIGHTS];
uniform vec4 uPointColor[LIGHTS];
uniform vec4 uPointDir[LIGHTS];
// Which of this draw's lights the two lamp shadow cubes belong to (-1: none), and each cube's near
// and far planes.
uniform int uLampSlot[2];
uniform vec2 uLampPlanes[2];
uniform highp samplerCubeShadow uLampShadow0;
uniform highp samplerCubeShadow uLampShadow1;
uniform float uLampTexel;
#endif
uniform vec3 uEye;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uBrightness;
uniform float uOutline;
uniform int uShadowOn;
uniform mat4 uSunViewProj;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;
// How much of the moon reaches this point: 1 in the open, 0 in the shadow of a roof or a wall, soft
// at the edges (four taps of the depth map, each compared and blended over four texels in hardware).
float moonlight(vec3 n) {
  if (uShadowOn == 0) return 1.0;
  vec4 p = uSunViewProj * vec4(vWorld, 1.0);
  vec3 q = p.xyz / p.w * 0.5 + 0.5;
  if (q.x <= 0.0 || q.x >= 1.0 || q.y <= 0.0 || q.y >= 1.0 || q.z >= 1.0) return 1.0;
  float slope = 1.0 - abs(dot(n, -uSunDir));
  float bias = 0.0008 + 0.002 * slope;
  float d = q.z - bias;
  vec2 o = vec2(0.5, 0.5) * uShadowTexel;
  float lit = texture(uShadowMap, vec3(q.xy + vec2(-o.x, -o.y), d)) + texture(uShadowMap, vec3(q.xy + vec2(o.x, -o.y), d)) +
              texture(uShadowMap, vec3(q.xy + vec2(-o.x, o.y), d)) + texture(uShadowMap, vec3(q.xy + vec2(o.x, o.y), d));
  return lit * 0.25;
}
#if LIGHTS > 0
// The depth a lamp's cube holds for a point, from the point's offset from the lamp: each face is a
// square view of ninety degrees, whose depth is that of the largest of the three axes. The point is
// moved out along its normal by a texel or two, more where the lamp's light grazes the surface, so
// that lit faces do not shadow themselves.
highp vec4 lampLookup(highp vec3 lamp, highp vec2 planes, vec3 n) {
  highp vec3 L = vWorld - lamp;
  highp float m = max(abs(L.x), max(abs(L.y), abs(L.z)));
  float cosine = clamp(dot(n, -normalize(L)), 0.0, 1.0);
  float graze = sqrt(1.0 - cosine * cosine);
  L += n * (m * uLampTexel * 2.0 * (1.0 + 2.0 * graze) + 0.01);
  highp vec3 a = abs(L);
  m = max(a.x, max(a.y, a.z));
  highp float near = planes.x, far = planes.y;
  highp float depth = (far + near) / (far - near) - 2.0 * far * near / ((far - near) * m);
  return vec4(L, depth * 0.5 + 0.5);
}
#endif
void main() {
  vec4 base = uColor;
  if (uHasTex != 0) base *= texture(uTex, vUV);
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  // Meshes are drawn two-sided: light the side that faces the viewer.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
#if MOON
  if (uHasSun != 0) {
    float facing = max(dot(n, -uSunDir), 0.0);
    if (facing > 0.0) light += uSunColor * facing * moonlight(n);
  }
#endif
#if LIGHTS > 0
  float lampLit0 = 1.0, lampLit1 = 1.0;
  if (uLampSlot[0] >= 0) lampLit0 = texture(uLampShadow0, lampLookup(uPointPos[uLampSlot[0]].xyz, uLampPlanes[0], n));
  if (uLampSlot[1] >= 0) lampLit1 = texture(uLampShadow1, lampLookup(uPointPos[uLampSlot[1]].xyz, uLampPlanes[1], n));
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 L = uPointPos[i].xyz - vWorld;
    float inv = inversesqrt(max(dot(L, L), 1e-8));
    vec3 l = L * inv;
    // w: one over the range, so the light fades to nothing at the range.
    float att = clamp(1.0 - uPointPos[i].w / inv, 0.0, 1.0);
    att *= att;
    // The cone's edge from uPointColor.w to uPointDir.w; a point light's edge lies beyond any
    // direction (-3 to -2), so its factor is 1 without a branch.
    att *= smoothstep(uPointColor[i].w, uPointDir[i].w, dot(-l, uPointDir[i].xyz));
    if (i == uLampSlot[0]) att *= lampLit0;
    else if (i == uLampSlot[1]) att *= lampLit1;
    light += uPointColor[i].rgb * max(dot(n, l), 0.0) * att;
  }
#endif
  vec3 c = base.rgb * light * uBrightness + uEmission;
  // An outline width ("_Outline") lights the mesh's silhouette: the more the surface turns away from
  // the eye, the brighter its own colour glows there.
  if (uOutline > 0.0) {
    float rim = 1.0 - abs(dot(n, normalize(toEye)));
    c += base.rgb * rim * rim * uOutline * 8.0;
  }
  if (uFogOn != 0) {
    float f = clamp((length(toEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, base.a);
}
)";

// Takes positions in uScreen's units from the top left and maps them to clip space with y turned
// over: on a 1280 x 720 screen, (320, 180) becomes (-0.5, 0.5). Depth is the same for all
// vertices, so it cannot order overlapping items. Colours are passed on with plain alpha: in mode
// 1 an alpha of 0.8 over a coverage of 0.5 gives 0.4 and leaves the colour as it is, which suits
// blending by source alpha.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0: colour times an RGBA texture; mode 1: the texture's red channel is coverage (glyphs).
const char* const kUiFragmentShader = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUV);
  fragColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// The depth of the view, drawn before it is lit so that each pixel is lit once, by what is in front;
// the position as the mesh shader computes it.
const char* const kDepthVertexShader = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  gl_Position = uViewProj * w;
}
)";

// The depth maps of the moon and of the lamps' cubes: only depth is written.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uSunViewProj;
void main() { gl_Position = uSunViewProj * uModel * vec4(aPos, 1.0); }
)";

// ES will not link a program without a fragment shader, so this one writes a constant; the depth
// itself comes from the vertex position. It takes no inputs from the vertex stage and reads no
// texture, so a mesh with see-through parts is drawn into the depth as if solid.
const char* const kShadowFragmentShader = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace eng::desktop
