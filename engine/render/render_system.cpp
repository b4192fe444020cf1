#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/scene_atmosphere.h"
#include "engine/render/ui_draw.h"

namespace eng {

void RenderSystem::setScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

int RenderSystem::addUiSource(UiSource src) {
  uiSources_.push_back({++nextSourceId_, std::move(src)});
  return nextSourceId_;
}

void RenderSystem::removeUiSource(int id) {
  std::erase_if(uiSources_, [id](const Source& s) { return s.id == id; });
}

void RenderSystem::gather(World& w) {
  cameras_.clear();
  for (Camera* c : w.findObjectsOfType<Camera>(false))
    if (c->isActiveAndEnabled() && cameras_.size() < 32) cameras_.push_back(c);
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  frusta_.clear();
  // A camera squeezed to nothing sees nothing: it takes part in no test.
  uint32_t seeing = 0;
  for (size_t c = 0; c < cameras_.size(); ++c) {
    frusta_.push_back(cameras_[c]->frustum(width_, height_));
    Rect px = cameras_[c]->pixelRect(width_, height_);
    if (px.width > 0 && px.height > 0) seeing |= 1u << c;
  }

  renderers_.clear();
  w.forEachOfType<MeshRenderer>([&](MeshRenderer& r) {
    if (r.isActiveAndEnabled()) renderers_.push_back(&r);
  });
  seenBy_.assign(renderers_.size(), 0);
  if (!seeing) return;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i];
    Bounds b = r->worldBounds();
    int layer = r->gameObject().layer();
    uint32_t mask = 0;
    for (size_t c = 0; c < cameras_.size(); ++c) {
      if (!(seeing >> c & 1u)) continue;
      if (cameras_[c]->drawsLayer(layer) && frusta_[c].intersects(b)) mask |= 1u << c;
    }
    seenBy_[i] = mask;
  }
}

void RenderSystem::updateVisibility() {
  for (size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i];
    // A handler run earlier in this pass may have switched this renderer off.
    if (!r->isActiveAndEnabled()) continue;
    r->setVisible(seenBy_[i] != 0, true);
  }
}

void RenderSystem::render(World& w) {
  ++frames_;
  gather(w);
  if (buildLists_) {
    list_.clear();
    fill(w, list_);
  }
  // Notifications last: what they change shows next frame, and the list above is already consistent.
  updateVisibility();
}

void RenderSystem::buildDrawList(World& w, FrameDrawList& out) {
  gather(w);
  out.clear();
  fill(w, out);
}

namespace {

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// From a point to the nearest point of a box (0 inside it).
float distanceToBounds(Vec3 p, const Bounds& b) {
  const Vec3 q{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y), std::clamp(p.z, b.min.z, b.max.z)};
  return Vec3::distance(p, q);
}

bool contains(const Bounds& b, Vec3 p) {
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z && p.z <= b.max.z;
}

// Whether some face of a box (in its own space) has both points in front of it, or the first point
// is inside, where every face is seen from within.
bool facesBoth(const Bounds& box, Vec3 eye, Vec3 lamp) {
  if (contains(box, eye)) return true;
  const float eps = 1e-4f;
  const float e[3] = {eye.x, eye.y, eye.z}, l[3] = {lamp.x, lamp.y, lamp.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int a = 0; a < 3; ++a) {
    if (e[a] > hi[a] && l[a] > hi[a] - eps) return true;
    if (e[a] < lo[a] && l[a] < lo[a] + eps) return true;
  }
  return false;
}

bool same(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }

bool overlaps(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// The part of the segment from p to q (as fractions of it) that lies in a box; empty when t0 > t1.
std::pair<float, float> clip(Vec3 p, Vec3 q, const Bounds& box) {
  float t0 = 0, t1 = 1;
  const float o[3] = {p.x, p.y, p.z}, d[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-9f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return {1, 0};
      continue;
    }
    float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return {1, 0};
  }
  return {t0, t1};
}

}  // namespace

// The walls of this frame. When they are not the walls of the last frame (one moved, came or went),
// every kept answer is forgotten.
void RenderSystem::gatherWalls() {
  const Mesh* boxMesh = primitiveMesh(PrimitiveShape::Box);
  wallKeys_.clear();
  for (MeshRenderer* r : renderers_) {
    if (!r->castShadows || r->mesh() != boxMesh) continue;
    const Bounds b = r->worldBounds();
    float s[3] = {b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z};
    std::sort(s, s + 3);
    if (s[0] < kWallMinThickness || s[0] > kWallMaxThickness || s[1] < kWallMinSpan) continue;
    std::shared_ptr<Material> mat = r->materialInUsePtr();
    if (!mat || mat->transparent()) continue;
    wallKeys_.push_back({r, b});
  }
  const bool changed = wallKeys_.size() != lastWallKeys_.size() ||
                       !std::equal(wallKeys_.begin(), wallKeys_.end(), lastWallKeys_.begin(), [](const auto& a, const auto& b) {
                         return a.first == b.first && same(a.second, b.second);
                       });
  if (!changed) return;
  std::swap(wallKeys_, lastWallKeys_);
  walls_.clear();
  for (const auto& [r, b] : lastWallKeys_)
    walls_.push_back({r, b, r->mesh()->bounds, r->transform().localToWorld().inverse()});
  wallShade_.clear();
}

// Whether one wall stands between the lamp and every corner of the box, each ray running well
// through it. Wall and box are convex, so what stops the corners' rays stops every ray between them.
bool RenderSystem::wallBetween(const MeshRenderer& r, const Bounds& b, Vec3 at, float range) const {
  Bounds span{{std::min(at.x, b.min.x), std::min(at.y, b.min.y), std::min(at.z, b.min.z)},
              {std::max(at.x, b.max.x), std::max(at.y, b.max.y), std::max(at.z, b.max.z)}};
  for (const Wall& w : walls_) {
    if (w.renderer == &r || !overlaps(w.world, span) || distanceToBounds(at, w.world) >= range) continue;
    const Vec3 lamp = w.toLocal.transformPoint(at);
    // A lamp set into the wall itself lights both sides.
    if (contains(w.local, lamp)) continue;
    bool all = true;
    for (int k = 0; k < 8 && all; ++k) {
      const Vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
      const auto [t0, t1] = clip(lamp, w.toLocal.transformPoint(corner), w.local);
      all = (t1 - t0) * Vec3::distance(at, corner) >= kWallChord;
    }
    if (all) return true;
  }
  return false;
}

RenderSystem::WallShade& RenderSystem::shadeOf(const MeshRenderer& r, const Bounds& b) {
  // Renderers that went leave their answers behind: forget them all now and then.
  if (wallShade_.size() > 2 * renderers_.size() + 256) wallShade_.clear();
  WallShade& s = wallShade_[&r];
  if (!same(s.bounds, b)) {
    s.bounds = b;
    s.lamps.clear();
  }
  return s;
}

bool RenderSystem::behindAWall(WallShade& s, const MeshRenderer& r, const Light* lamp, Vec3 at, float range) {
  const Bounds& b = s.bounds;
  for (LampAnswer& a : s.lamps) {
    if (a.lamp != lamp) continue;
    if (!(a.at == at)) {
      a.at = at;
      a.blocked = wallBetween(r, b, at, range);
      ++wallAnswersWorkedOut_;
    }
    return a.blocked;
  }
  s.lamps.push_back({lamp, at, wallBetween(r, b, at, range)});
  ++wallAnswersWorkedOut_;
  return s.lamps.back().blocked;
}

void RenderSystem::fill(World& w, FrameDrawList& out) {
  out.width = width_;
  out.height = height_;
  out.brightness = brightness_;

  if (SceneAtmosphere* a = w.findObjectOfType<SceneAtmosphere>(false)) {
    out.ambient = a->ambientColor;
    out.fog = a->fog;
    out.fogColor = a->fogColor;
    out.fogStart = a->fogStart;
    out.fogEnd = a->fogEnd;
  } else {
    SceneAtmosphere defaults;
    out.ambient = defaults.ambientColor;
    out.fog = defaults.fog;
    out.fogColor = defaults.fogColor;
    out.fogStart = defaults.fogStart;
    out.fogEnd = defaults.fogEnd;
  }

  std::vector<Light*> lights = w.findObjectsOfType<Light>(false);
  float bestSun = -1;
  std::vector<LightDraw> locals;
  std::vector<Light*> localLights;
  locals.reserve(lights.size());
  for (Light* l : lights) {
    if (!l->isActiveAndEnabled() || l->intensity <= 0) continue;
    LightDraw d;
    d.type = l->type;
    d.position = l->transform().position();
    d.direction = l->transform().forward();
    d.color = l->color;
    d.intensity = l->intensity;
    d.range = std::max(l->range, 0.01f);
    d.shadows = l->shadows;
    if (l->type == LightType::Directional) {
      float s = l->intensity * luminance(l->color);
      if (s > bestSun) {
        bestSun = s;
        out.sun = d;
        out.hasSun = true;
      }
      continue;
    }
    if (l->type == LightType::Spot) d.spotCos = std::cos(std::clamp(l->coneAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    locals.push_back(d);
    localLights.push_back(l);
  }
  fillLampShadows(locals, localLights, out);
  if (!locals.empty()) gatherWalls();

  std::vector<ParticleEmitter*> emitters = w.findObjectsOfType<ParticleEmitter>(false);
  std::erase_if(emitters, [](ParticleEmitter* e) { return !e->isActiveAndEnabled() || e->particles().empty(); });
  const Mesh* quad = primitiveMesh(PrimitiveShape::Quad);
  const Mesh* boxMesh = primitiveMesh(PrimitiveShape::Box);
  std::vector<std::pair<float, size_t>> order;
  order.reserve(locals.size());
  std::vector<int> slot;

  for (size_t c = 0; c < cameras_.size(); ++c) {
    Camera* cam = cameras_[c];
    CameraPass pass;
    pass.viewport = cam->pixelRect(width_, height_);
    if (pass.viewport.width <= 0 || pass.viewport.height <= 0) continue;
    pass.view = cam->viewMatrix();
    pass.projection = cam->projectionMatrix(cam->aspect(width_, height_));
    pass.eye = cam->transform().position();
    pass.clear = cam->clearMode;
    pass.background = cam->clearColor;
    const Vec3 fwd = cam->transform().forward();
    const Quat camRot = cam->transform().rotation();
    pass.firstDraw = static_cast<uint32_t>(out.meshes.size());

    // The point and spot lights this pass may hand out, nearest first by how far their reach starts
    // from the eye; each draw takes those of them that reach its bounds, and the pass keeps the ones
    // some draw took.
    order.clear();
    for (size_t i = 0; i < locals.size(); ++i)
      order.push_back({Vec3::distance(locals[i].position, pass.eye) - locals[i].range, i});
    const size_t candidates = std::min<size_t>(order.size(), kMaxPassLights);
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(candidates), order.end());
    slot.assign(candidates, -1);
    pass.firstLight = static_cast<uint32_t>(out.lights.size());
    auto light = [&](MeshDraw& d, const Bounds& b, const MeshRenderer* r) {
      d.eyeDistance = distanceToBounds(pass.eye, b);
      // A box is lit only on its faces, and of those the eye sees only the ones it stands in front
      // of: a lamp behind all of those (in the next room, beyond a wall) adds nothing to it.
      const bool box = d.mesh == boxMesh;
      Mat4 toLocal;
      Vec3 eyeLocal;
      if (box) {
        toLocal = d.model.inverse();
        eyeLocal = toLocal.transformPoint(pass.eye);
      }
      WallShade* shade = nullptr;
      for (size_t k = 0; k < candidates && d.lightCount < kMaxPointLights; ++k) {
        const LightDraw& l = locals[order[k].second];
        if (distanceToBounds(l.position, b) >= l.range) continue;
        if (box && !facesBoth(d.mesh->bounds, eyeLocal, toLocal.transformPoint(l.position))) continue;
        if (r && !walls_.empty()) {
          if (!shade) shade = &shadeOf(*r, b);
          if (behindAWall(*shade, *r, localLights[order[k].second], l.position, l.range)) continue;
        }
        if (slot[k] < 0) {
          slot[k] = static_cast<int>(out.lights.size() - pass.firstLight);
          out.lights.push_back(l);
        }
        d.lightIndex[d.lightCount++] = static_cast<uint8_t>(slot[k]);
      }
    };

    const uint32_t bit = 1u << c;
    for (size_t i = 0; i < renderers_.size(); ++i) {
      if (!(seenBy_[i] & bit)) continue;
      MeshRenderer* r = renderers_[i];
      const Mesh* m = r->mesh();
      if (!m) continue;
      MeshDraw d;
      d.mesh = m;
      d.material = r->materialInUsePtr();
      d.model = r->transform().localToWorld();
      d.viewDepth = Vec3::dot(Vec3{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)} - pass.eye, fwd);
      light(d, r->worldBounds(), r);
      out.meshes.push_back(d);
    }
    for (ParticleEmitter* e : emitters) {
      if (!cam->drawsLayer(e->gameObject().layer())) continue;
      std::shared_ptr<const Material> mat = e->drawMaterial();
      for (const auto& p : e->particles()) {
        float s = e->particleSize(p);
        if (s <= 0) continue;
        MeshDraw d;
        d.mesh = quad;
        d.material = mat;
        d.model = Mat4::trs(p.position, camRot, {s, s, s});
        d.tint = e->particleColor(p);
        d.viewDepth = Vec3::dot(p.position - pass.eye, fwd);
        if (d.viewDepth < cam->nearPlane) continue;
        const Vec3 half{s * 0.5f, s * 0.5f, s * 0.5f};
        light(d, {p.position - half, p.position + half}, nullptr);
        out.meshes.push_back(d);
      }
    }
    pass.lightCount = static_cast<uint32_t>(out.lights.size()) - pass.firstLight;
    auto begin = out.meshes.begin() + pass.firstDraw;
    auto split = std::stable_partition(begin, out.meshes.end(), [](const MeshDraw& d) {
      return !d.material->transparent() && d.tint.a >= 0.999f;
    });
    std::sort(begin, split, [](const MeshDraw& a, const MeshDraw& b) {
      if (a.eyeDistance != b.eyeDistance) return a.eyeDistance < b.eyeDistance;
      return a.material != b.material ? a.material.get() < b.material.get() : a.mesh < b.mesh;
    });
    std::stable_sort(split, out.meshes.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });
    pass.drawCount = static_cast<uint32_t>(out.meshes.size()) - pass.firstDraw;

    out.cameras.push_back(pass);
  }

  fillShadows(out);
  // The canvases first, then the overlays of the front-end (frame rate) on top.
  appendUiWidgets(w, out);
  for (auto& s : uiSources_) s.fn(w, out);
}

// The moon's shadow map covers a square of the ground around the main view, a little ahead of the
// eye where most of what is seen lies. The square moves in whole texels of the map, so that shadow
// edges stay still while the player walks.
void RenderSystem::fillShadows(FrameDrawList& out) {
  if (!shadows_ || !out.hasSun || !out.sun.shadows || out.cameras.empty()) return;
  size_t main = 0;
  for (size_t c = 1; c < out.cameras.size(); ++c) {
    const Rect& a = out.cameras[c].viewport;
    const Rect& b = out.cameras[main].viewport;
    if (a.width * a.height > b.width * b.height) main = c;
  }
  const CameraPass& pass = out.cameras[main];
  // The view's forward axis is the third row of its rotation.
  Vec3 fwd{pass.view.at(2, 0), 0, pass.view.at(2, 2)};
  fwd = fwd.length() > 1e-4f ? fwd.normalized() : Vec3{0, 0, 1};
  const float reach = kShadowReach;
  Vec3 centre = pass.eye + fwd * (reach * 0.5f);
  centre.y = 0;

  Vec3 dir = out.sun.direction.normalized();
  if (dir.y > -0.05f) return;  // a moon on or under the horizon casts nothing worth drawing
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up();
  const Quat rot = Quat::lookRotation(dir, up);
  const float depth = 60;
  // Snap the centre to a grid of whole texels of the map, measured across the light's view, and
  // coarse enough that the map stays where it is for a few steps of the player: the renderer keeps
  // the depth of what has not moved while the map has not either.
  const float texel = 2 * reach / 1024.0f;  // the window build's map size
  const float step = texel * 64;
  const Vec3 right = rot * Vec3{1, 0, 0}, above = rot * Vec3{0, 1, 0};
  auto snap = [](float v, float grid) { return std::round(v / grid) * grid; };
  centre = right * snap(Vec3::dot(centre, right), step) + above * snap(Vec3::dot(centre, above), step) +
           dir * snap(Vec3::dot(centre, dir), step);
  const Mat4 view = Mat4::view(centre - dir * depth, rot);
  const Mat4 proj = Mat4::orthographic(-reach, reach, -reach, reach, 0.1f, depth * 2);
  out.sunViewProj = proj * view;
  out.sunShadows = true;

  for (MeshRenderer* r : renderers_) {
    std::shared_ptr<Material> mat = casterMaterial(*r);
    if (!mat) continue;
    const Bounds b = r->worldBounds();
    // Anything whose footprint comes near the square may throw a shadow into it.
    const Vec3 c = b.center(), e = b.extents();
    if (std::fabs(c.x - centre.x) - e.x > reach * 1.3f || std::fabs(c.z - centre.z) - e.z > reach * 1.3f) continue;
    out.shadowCasters.push_back(casterDraw(*r, std::move(mat)));
  }
  hideFromTheMoon(dir, out);
}

// A draw all of whose corners look towards the moon through one and the same large caster (the roof)
// is in its shadow everywhere: both are convex, so what blocks the corners blocks all between them.
void RenderSystem::hideFromTheMoon(Vec3 dir, FrameDrawList& out) {
  roofs_.clear();
  for (const MeshDraw& c : out.shadowCasters) {
    const Bounds b = c.mesh->bounds.transformed(c.model);
    const Vec3 s = b.max - b.min;
    if (s.x * s.z >= kRoofArea) roofs_.push_back(b);
  }
  if (roofs_.empty()) return;
  const Vec3 toMoon = dir * -1.0f;
  // The ray must run some way through the caster: one that only grazes it, or leaves it where it
  // starts (the roof's own top, what stands on the roof), is not stopped.
  auto blocked = [&](Vec3 p, const Bounds& r) {
    float t0 = 0, t1 = 1e30f;
    const float o[3] = {p.x, p.y, p.z}, d[3] = {toMoon.x, toMoon.y, toMoon.z};
    const float lo[3] = {r.min.x, r.min.y, r.min.z}, hi[3] = {r.max.x, r.max.y, r.max.z};
    for (int a = 0; a < 3; ++a) {
      if (std::fabs(d[a]) < 1e-6f) {
        if (o[a] < lo[a] || o[a] > hi[a]) return false;
        continue;
      }
      float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) return false;
    }
    return t1 - t0 > 0.01f;
  };
  size_t last = 0;  // the roof that hid the last draw: most of the house is under one
  for (MeshDraw& d : out.meshes) {
    if (!d.mesh) continue;
    const Bounds b = d.mesh->bounds.transformed(d.model);
    auto hides = [&](const Bounds& r) {
      for (int k = 0; k < 8; ++k)
        if (!blocked({k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z}, r)) return false;
      return true;
    };
    bool hidden = hides(roofs_[last]);
    for (size_t r = 0; r < roofs_.size() && !hidden; ++r)
      if (r != last && hides(roofs_[r])) {
        last = r;
        hidden = true;
      }
    d.moonHidden = hidden;
  }
}

// What throws a shadow: a renderer that casts, with a mesh and an opaque material (glass lets light through).
std::shared_ptr<Material> RenderSystem::casterMaterial(MeshRenderer& r) const {
  if (!r.castShadows || !r.mesh()) return nullptr;
  std::shared_ptr<Material> mat = r.materialInUsePtr();
  if (!mat || mat->transparent()) return nullptr;
  return mat;
}

MeshDraw RenderSystem::casterDraw(MeshRenderer& r, std::shared_ptr<Material> mat) const {
  MeshDraw d;
  d.mesh = r.mesh();
  d.material = std::move(mat);
  d.model = r.transform().localToWorld();
  d.still = stillCaster(r);
  return d;
}

bool RenderSystem::stillCaster(MeshRenderer& r) const {
  const Mesh* m = r.mesh();
  const uint64_t v = r.transform().worldVersion();
  if (v != r.castVersion_ || m != r.castMesh_ || (m && m->version != r.castMeshVersion_)) {
    r.castVersion_ = v;
    r.castMesh_ = m;
    r.castMeshVersion_ = m ? m->version : 0;
    r.castMovedFrame_ = frames_;
  }
  return frames_ - r.castMovedFrame_ > kStillFrames;
}

// The lamps whose light reaches the eye, nearest first, throw shadows: they light what the player
// stands in, where a lamp shining through a wall or under a table would show most. Each gets what
// stands in its reach, less its own fixture (the shade and bulb round the light would darken all).
void RenderSystem::fillLampShadows(std::vector<LightDraw>& locals, const std::vector<Light*>& from, FrameDrawList& out) {
  if (!shadows_ || !lampShadows_ || locals.empty()) return;
  const Camera* main = nullptr;
  float area = 0;
  for (const Camera* c : cameras_) {
    const Rect px = c->pixelRect(width_, height_);
    if (px.width * px.height > area) {
      area = px.width * px.height;
      main = c;
    }
  }
  if (!main) return;
  const Vec3 eye = main->transform().position();
  std::vector<std::pair<float, size_t>> near;
  for (size_t i = 0; i < locals.size(); ++i) {
    if (!locals[i].shadows) continue;
    const float d = Vec3::distance(eye, locals[i].position);
    if (d < locals[i].range) near.push_back({d, i});
  }
  std::sort(near.begin(), near.end());
  if (near.size() > static_cast<size_t>(kMaxShadowLamps)) near.resize(kMaxShadowLamps);
  for (const auto& [dist, i] : near) {
    LampShadow s;
    s.position = locals[i].position;
    s.range = locals[i].range;
    s.firstCaster = static_cast<uint32_t>(out.lampCasters.size());
    const Transform& lamp = from[i]->transform();
    for (MeshRenderer* r : renderers_) {
      std::shared_ptr<Material> mat = casterMaterial(*r);
      if (!mat) continue;
      const Bounds b = r->worldBounds();
      if (distanceToBounds(s.position, b) >= s.range || contains(b, s.position) || r->transform().isChildOf(lamp)) continue;
      out.lampCasters.push_back(casterDraw(*r, std::move(mat)));
    }
    s.casterCount = static_cast<uint32_t>(out.lampCasters.size()) - s.firstCaster;
    locals[i].shadowMap = static_cast<int>(out.lampShadows.size());
    out.lampShadows.push_back(s);
  }
}

}  // namespace eng
