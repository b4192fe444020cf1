#include "desktop/shaders.h"

namespace eng::desktop {

std::string shaderSource(const char* body, bool gles, bool fragment) {
  std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
  if (gles) s += fragment ? "precision mediump float;\nprecision mediump int;\n" : "precision highp float;\n";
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

// One directional light, up to eight point or spot lights, ambient, emission and distance fog.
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
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec3 uPointDir[8];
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
void main() {
  vec4 base = uColor;
  if (uHasTex != 0) base *= texture(uTex, vUV);
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  // Meshes are drawn two-sided: light the side that faces the viewer.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient;
  if (uHasSun != 0) {
    float facing = max(dot(n, -uSunDir), 0.0);
    if (facing > 0.0) light += uSunColor * facing * moonlight(n);
  }
  for (int i = 0; i < uPointCount; ++i) {
    vec3 L = uPointPos[i].xyz - vWorld;
    float d = length(L);
    float att = clamp(1.0 - d / uPointPos[i].w, 0.0, 1.0);
    att *= att;
    vec3 l = L / max(d, 0.0001);
    if (uPointColor[i].w > -1.0) {
      float c = dot(-l, uPointDir[i]);
      att *= smoothstep(uPointColor[i].w, mix(uPointColor[i].w, 1.0, 0.2), c);
    }
    light += uPointColor[i].rgb * max(dot(n, l), 0.0) * att;
  }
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

// The moon's depth map: only depth is written.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uSunViewProj;
void main() { gl_Position = uSunViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* const kShadowFragmentShader = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace eng::desktop
