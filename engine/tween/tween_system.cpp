/*
 * Runs timed changes of transforms. Starting a tween captures the start value, works out the end
 * value and displaces any tween on the same object and channel. Each frame's pass adds time to the
 * live tweens, writes the value for that moment and finishes those whose last play is over.
 * Finishing only marks a tween dead; its data is freed at the end of a pass, so the id and channel
 * tables can point at it until then. Handles carry just an id and look the data up on each call.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

TweenChannel channelOf(TweenKind k) {
  switch (k) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::MoveY:
    case TweenKind::ShakePosition:
      return TweenChannel::Position;
    case TweenKind::Scale:
    case TweenKind::ShakeScale:
      return TweenChannel::Scale;
    default:
      return TweenChannel::Rotation;
  }
}

namespace {

bool isShake(TweenKind k) {
  return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation || k == TweenKind::ShakeScale;
}

// Scrambles the bits so that neighbouring inputs, such as successive shake points, give unrelated
// results. Unsigned overflow wraps, which keeps the outcome repeatable.
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A repeatable pseudo-random offset in -1..1 per axis for shake point k of tween `id`.
Vec3 shakePoint(uint64_t id, int64_t k) {
  uint64_t h = mix(id * 0x100000001B3ull + static_cast<uint64_t>(k));
  auto unit = [](uint64_t v) { return static_cast<float>(v & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f; };
  return {unit(h), unit(h >> 21), unit(h >> 42)};
}

// Raises a rotation to a real power (q^s), for incremental loops of rotations.
Quat powQ(Quat q, float s) {
  // q and -q are the same rotation; a non-negative w picks the one that turns at most 180 degrees.
  if (q.w < 0) q = Quat(-q.x, -q.y, -q.z, -q.w);
  float w = std::clamp(q.w, -1.0f, 1.0f);
  float half = std::acos(w);
  float sinHalf = std::sin(half);
  // With almost no turn there is no usable axis to divide out, so the result is no rotation.
  if (sinHalf < 1e-6f) return Quat();
  Vec3 axis{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf};
  // The angle is scaled, not the components: a 90 degree step to the power 2.5 turns 225 degrees.
  return Quat::angleAxis(2.0f * half * s * kRad2Deg, axis);
}

}  // namespace

// Packs the index into the high 32 bits, 30 bits of generation below it and the channel into the
// lowest two. Index 5, generation 3 and Scale (2) give 5 in the high half and 3 * 4 + 2 = 14 in
// the low half. The generation keeps a reused slot from matching an old tween.
uint64_t TweenSystem::keyOf(const Transform& t, TweenChannel c) {
  Handle h = t.handle();
  return (static_cast<uint64_t>(h.index) << 32) ^ (static_cast<uint64_t>(h.generation & 0x3FFFFFFF) << 2) ^
         static_cast<uint64_t>(c);
}

// A dead tween stays in the table until the pass cleans up, so it has to be treated as not found
// here.
TweenSystem::Data* TweenSystem::find(uint64_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->dead ? nullptr : it->second;
}
const TweenSystem::Data* TweenSystem::find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->dead ? nullptr : it->second;
}

// The meaning of `a` and `b` depends on the kind: a target, Euler angles, an axis with degrees, or
// a shake's strength with its frequency. Start values are read now, so setters called afterwards
// on the handle do not capture them again.
Tween TweenSystem::start(Transform& target, TweenKind kind, Vec3 a, float b, float duration, bool fade) {
  auto d = std::make_unique<Data>();
  d->id = ++nextId_;
  d->target = Ref<Transform>(target);
  d->raw = &target;
  d->kind = kind;
  setDuration(*d, duration);
  // Keeps the number as given, because bySpeed() may later read it as a speed or turn it back into
  // a duration.
  d->param = duration;
  d->fade = fade;
  d->scalar = b;
  d->ease = isShake(kind) ? Ease::Linear : kDefaultEase;
  switch (kind) {
    case TweenKind::Move:
      d->fromV = target.position();
      d->toV = a;
      d->distance = Vec3::distance(d->fromV, d->toV);
      break;
    case TweenKind::LocalMove:
      d->fromV = target.localPosition();
      d->toV = a;
      d->distance = Vec3::distance(d->fromV, d->toV);
      break;
    case TweenKind::MoveY:
      d->fromV = target.position();
      // x and z come from the start position, so the same blend as a full move can be used.
      d->toV = {d->fromV.x, b, d->fromV.z};
      d->distance = std::fabs(b - d->fromV.y);
      break;
    case TweenKind::Rotate:
      d->fromQ = target.rotation();
      d->toQ = Quat::euler(a);
      d->distance = Quat::angle(d->fromQ, d->toQ);
      break;
    case TweenKind::LocalRotate:
      d->fromQ = target.localRotation();
      d->toQ = Quat::euler(a);
      d->distance = Quat::angle(d->fromQ, d->toQ);
      break;
    case TweenKind::LookAt: {
      d->fromQ = target.rotation();
      Vec3 dir = a - target.position();
      // A point on top of the object gives no direction to look in; the tween then holds the
      // current rotation.
      d->toQ = dir.sqrLength() > kEpsilon ? Quat::lookRotation(dir) : d->fromQ;
      d->distance = Quat::angle(d->fromQ, d->toQ);
      break;
    }
    case TweenKind::RotateBy:
      d->fromQ = target.localRotation();
      d->toV = a;
      // The largest axis angle counts as the distance: {0, 720, 90} at 360 degrees per second
      // takes 2 seconds.
      d->distance = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
      break;
    case TweenKind::RotateAround:
      d->fromQ = target.rotation();
      d->toV = a;
      d->distance = std::fabs(b);
      break;
    case TweenKind::Scale:
      d->fromV = target.localScale();
      d->toV = a;
      d->distance = Vec3::distance(d->fromV, d->toV);
      break;
    case TweenKind::ShakePosition:
      d->fromV = target.localPosition();
      d->toV = a;
      break;
    case TweenKind::ShakeRotation:
      d->fromQ = target.localRotation();
      d->toV = a;
      break;
    case TweenKind::ShakeScale:
      d->fromV = target.localScale();
      d->toV = a;
      break;
  }

  // Needs both end rotations, so it comes after the switch. The angle between them is worked out
  // once here instead of every frame.
  if (kind == TweenKind::Rotate || kind == TweenKind::LocalRotate || kind == TweenKind::LookAt) prepareSlerp(*d);

  // One tween per channel and object: the running one is killed without its completion call.
  d->key = keyOf(target, channelOf(kind));
  auto it = byChannel_.find(d->key);
  if (it != byChannel_.end()) {
    // Only marked, not erased: a pass may be walking the list right now. The table entry is then
    // overwritten with the new id.
    if (Data* old = find(it->second)) old->dead = true;
  }
  byChannel_[d->key] = d->id;

  // The data lives on the heap, so this pointer stays valid when its owner moves from the waiting
  // list to the main one.
  Data* raw = d.get();
  byId_[raw->id] = raw;
  (updating_ ? added_ : list_).push_back(std::move(d));
  return Tween(this, raw->id);
}

// A negative duration becomes zero. An infinite one gets an inverse of 0, so its progress stays at
// 0 and the tween holds its start value.
void TweenSystem::setDuration(Data& d, float seconds) {
  d.duration = std::max(0.0f, seconds);
  d.invDuration = d.duration > 0 && std::isfinite(d.duration) ? 1.0 / d.duration : 0.0;
}

void TweenSystem::prepareSlerp(Data& d) {
  // The short way round: flip the target into the start's hemisphere.
  if (Quat::dot(d.fromQ, d.toQ) < 0) {
    Quat n;
    n.x = -d.toQ.x;
    n.y = -d.toQ.y;
    n.z = -d.toQ.z;
    n.w = -d.toQ.w;
    d.toQ = n;
  }
  // After the flip the dot product is not negative, so theta lies within 0..90 degrees and a tiny
  // sine can only mean nearly equal rotations. A zero inverse marks that case for slerpPrepared.
  float c = std::clamp(Quat::dot(d.fromQ, d.toQ), -1.0f, 1.0f);
  d.theta = std::acos(c);
  float s = std::sin(d.theta);
  d.invSinTheta = s > 1e-4f ? 1.0f / s : 0.0f;
}

// t may leave 0..1 when a curve overshoots; the weights then carry the rotation past its ends
// along the same arc.
Quat TweenSystem::slerpPrepared(const Data& d, float t) {
  float a, b;
  if (d.invSinTheta == 0) {
    a = 1 - t;  // nearly the same rotation: a straight blend is exact enough
    b = t;
  } else {
    a = std::sin((1 - t) * d.theta) * d.invSinTheta;
    b = std::sin(t * d.theta) * d.invSinTheta;
  }
  // Unit length already (up to rounding, which the transform's own normalisation takes out).
  Quat q;
  q.x = d.fromQ.x * a + d.toQ.x * b;
  q.y = d.fromQ.y * a + d.toQ.y * b;
  q.z = d.fromQ.z * a + d.toQ.z * b;
  q.w = d.fromQ.w * a + d.toQ.w * b;
  return q;
}

namespace {
// A straight blend of two nearby rotations (shake points a few degrees apart), left for the
// transform to normalise.
Quat blend(const Quat& a, const Quat& b, float t) {
  Quat q;
  q.x = a.x + (b.x - a.x) * t;
  q.y = a.y + (b.y - a.y) * t;
  q.z = a.z + (b.z - a.z) * t;
  q.w = a.w + (b.w - a.w) * t;
  return q;
}
}  // namespace

// Writes the value for the current elapsed time and returns true once the last play is over. It
// does not end the tween; callers follow up with finish(). Time is split into whole plays and a
// fraction: 2.5 seconds at a duration of 1 is play 2 (counted from 0) at 0.5.
bool TweenSystem::apply(Data& d, Transform& t) {
  bool done = false;
  double cycleF = 0;
  float u = 1;
  // No time to divide by: go straight to the end of the last play, or of the first when looping
  // for ever.
  if (d.duration <= 0) {
    done = true;
    cycleF = d.loops > 0 ? d.loops - 1 : 0;
  } else {
    double plays = d.elapsed * d.invDuration;
    // Time usually runs past the end, so the last play is pinned to its end. With duration 2 and 3
    // loops, 6.1 seconds gives play 2 at u = 1, not play 3 at 0.05.
    if (d.loops >= 0 && plays >= std::max(1, d.loops)) {
      done = true;
      cycleF = std::max(1, d.loops) - 1;
      u = 1;
    } else {
      cycleF = std::floor(plays);
      u = static_cast<float>(plays - cycleF);
    }
  }
  int64_t cycle = static_cast<int64_t>(cycleF);

  if (isShake(d.kind)) {
    // Shakes loop like any tween but always run forwards from their base value. The offset moves
    // in straight lines between random shake points, `frequency` of them per second.
    float local = u * d.duration;
    // Without a frequency the whole play is a single segment.
    float seg = d.scalar > 0 ? 1.0f / d.scalar : d.duration;
    bool rot = d.kind == TweenKind::ShakeRotation;
    Vec3 off;
    Quat offQ;
    // When done, the offsets keep their defaults, so the base value itself is written below.
    if (!done && seg > 0 && d.duration > 0) {
      // With duration 1 and frequency 4, a segment lasts 0.25: at u = 0.375, pos is 1.5, halfway
      // from point 1 to point 2. With fade these have amplitudes 0.75 and 0.5.
      float pos = local / seg;
      int64_t k = static_cast<int64_t>(std::floor(pos));
      float f = pos - static_cast<float>(k);
      // Includes the play number, so the same segment of the next play counts as new. The two
      // points are recomputed only when this key changes.
      int64_t segKey = k + cycle * 1000003;
      if (segKey != d.shakeSeg) {
        int64_t last = static_cast<int64_t>(std::ceil(d.duration / seg));
        auto pointAt = [&](int64_t i) -> Vec3 {
          if (i <= 0 || i >= last) return Vec3{};  // starts and ends on the base value
          // Shifting the seed by the play number gives each play its own points.
          Vec3 p = shakePoint(d.id + static_cast<uint64_t>(cycle) * 7919u, i);
          float amp = d.fade ? std::max(0.0f, 1.0f - static_cast<float>(i) * seg / d.duration) : 1.0f;
          return Vec3::scale(p, d.toV) * amp;
        };
        d.shakeSeg = segKey;
        d.shakeA = pointAt(k);
        d.shakeB = pointAt(k + 1);
        if (rot) {
          d.shakeQA = Quat::euler(d.shakeA);
          d.shakeQB = Quat::euler(d.shakeB);
          if (Quat::dot(d.shakeQA, d.shakeQB) < 0) {  // blend the short way round
            d.shakeQB.x = -d.shakeQB.x;
            d.shakeQB.y = -d.shakeQB.y;
            d.shakeQB.z = -d.shakeQB.z;
            d.shakeQB.w = -d.shakeQB.w;
          }
        }
      }
      if (rot) offQ = blend(d.shakeQA, d.shakeQB, f);
      else off = Vec3::lerpUnclamped(d.shakeA, d.shakeB, f);
    }
    switch (d.kind) {
      case TweenKind::ShakePosition: t.setLocalPosition(d.fromV + off); break;
      case TweenKind::ShakeRotation: t.setLocalRotation(d.fromQ * offQ); break;
      default: t.setLocalScale(d.fromV + off); break;
    }
    return done;
  }

  // Shakes have returned by now, so the chosen curve has no effect on them.
  float e = applyEase(d.ease, u);
  float k = e;             // progress along one play
  float base = 0;          // whole plays already added (Incremental)
  // Odd plays run backwards, so a PingPong of 2 plays finishes on the start value.
  if (d.loopMode == LoopMode::PingPong && (cycle % 2) == 1) k = 1.0f - e;
  // Going from 0 to 10, the second play is at 10 * (1 + 0.5) = 15 when halfway along.
  if (d.loopMode == LoopMode::Incremental) base = static_cast<float>(cycle);

  switch (d.kind) {
    case TweenKind::Move:
    case TweenKind::MoveY:
      t.setPosition(Vec3::lerpUnclamped(d.fromV, d.toV, base + k));
      break;
    case TweenKind::LocalMove:
      t.setLocalPosition(Vec3::lerpUnclamped(d.fromV, d.toV, base + k));
      break;
    case TweenKind::Scale:
      t.setLocalScale(Vec3::lerpUnclamped(d.fromV, d.toV, base + k));
      break;
    case TweenKind::Rotate:
    case TweenKind::LookAt:
    case TweenKind::LocalRotate: {
      Quat q;
      // Past the first play the target lies beyond toQ, so the step from start to end is raised to
      // the total progress. The prepared slerp covers just one such step.
      if (base > 0) {
        Quat step = d.fromQ.inverse() * d.toQ;
        q = d.fromQ * powQ(step, base + k);
      } else {
        q = slerpPrepared(d, k);
      }
      if (d.kind == TweenKind::LocalRotate) t.setLocalRotation(q);
      else t.setRotation(q);
      break;
    }
    case TweenKind::RotateBy:
      // Euler angles are interpolated, so a quarter turn or three full spins both run as asked.
      t.setLocalRotation(d.fromQ * Quat::euler(d.toV * (base + k)));
      break;
    case TweenKind::RotateAround:
      // Multiplying on the left turns about a world axis; RotateBy multiplies on the right to turn
      // about the object's own axes.
      t.setRotation(Quat::angleAxis(d.scalar * (base + k), d.toV) * d.fromQ);
      break;
    default:
      break;
  }
  return done;
}

void TweenSystem::finish(Data& d, bool runCompletion) {
  d.dead = true;
  auto it = byChannel_.find(d.key);
  // The entry is removed only if it still names this tween, so a newer tween on the channel keeps
  // its place.
  if (it != byChannel_.end() && it->second == d.id) byChannel_.erase(it);
  if (runCompletion && d.complete) {
    // Moved out first, so the call cannot run twice. By now the tween is dead and its channel
    // free, so the function can start another on the same channel.
    auto fn = std::move(d.complete);
    d.complete = nullptr;
    fn();
  }
}

void TweenSystem::tweens(World& w) {
  advance(w.time().deltaTime(), w.time().unscaledDeltaTime());
}

// Completion calls can start tweens during the loop. While updating_ is set these wait in added_,
// which leaves list_ unchanged under the loop and gives them their first step in the next pass.
void TweenSystem::advance(float scaledDt, float unscaledDt) {
  updating_ = true;
  for (size_t i = 0; i < list_.size(); ++i) {
    Data& d = *list_[i];
    if (d.dead) continue;
    Transform* t = d.target.get();
    if (!t) {
      finish(d, false);  // the object is gone: end quietly
      continue;
    }
    float dt = d.ignoreTimeScale ? unscaledDt : scaledDt;
    // A tween that has not advanced yet still goes through, so its start value is written, and one
    // of zero duration completes even while time stands still.
    if (dt <= 0 && d.elapsed > 0 && d.duration > 0) continue;  // frozen: nothing changes
    d.elapsed += dt;
    if (apply(d, *t)) finish(d, true);
  }
  updating_ = false;
  // Drop finished tweens and take in those started during the pass.
  size_t before = list_.size();
  // The id entry must go together with the data, since it holds a bare pointer to it.
  std::erase_if(list_, [this](const std::unique_ptr<Data>& d) {
    if (!d->dead) return false;
    byId_.erase(d->id);
    return true;
  });
  (void)before;
  if (!added_.empty()) {
    for (auto& d : added_) list_.push_back(std::move(d));
    added_.clear();
    // A tween started during the pass may also have been killed or displaced in it, so the merged
    // list is swept again.
    std::erase_if(list_, [this](const std::unique_ptr<Data>& d) {
      if (!d->dead) return false;
      byId_.erase(d->id);
      return true;
    });
  }
}

// A tween whose object was destroyed stays listed until the next pass, hence the test of the
// target as well.
size_t TweenSystem::running() const {
  size_t n = 0;
  for (auto& d : list_) n += !d->dead && d->target.alive();
  for (auto& d : added_) n += !d->dead && d->target.alive();
  return n;
}

int TweenSystem::killAll(const Transform& target, bool complete) {
  int n = 0;
  auto killIn = [&](std::vector<std::unique_ptr<Data>>& v) {
    for (auto& d : v) {
      // The address alone is not enough, since a new transform could occupy the memory of a
      // destroyed one. The reference must still be alive too.
      if (d->dead || d->raw != &target || !d->target.alive()) continue;
      if (complete) {
        d->elapsed = d->loops < 0 ? d->duration : static_cast<double>(d->duration) * std::max(1, d->loops);
        // An endless tween has no last play, so it is cut to one and completed at the end of that.
        // With 3 loops of 2 seconds, elapsed becomes 6 instead.
        if (d->loops < 0) d->loops = 1;
        apply(*d, *d->raw);
      }
      finish(*d, complete);
      ++n;
    }
  };
  killIn(list_);
  killIn(added_);
  return n;
}

bool TweenSystem::isTweening(const Transform& target) const {
  for (auto* v : {&list_, &added_})
    for (auto& d : *v)
      if (!d->dead && d->raw == &target && d->target.alive()) return true;
  return false;
}

// ---- Tween handle ----

Tween& Tween::ease(Ease e) {
  if (sys_)
    if (auto* d = sys_->find(id_)) d->ease = e;
  return *this;
}
Tween& Tween::loop(int count, LoopMode type) {
  if (sys_)
    if (auto* d = sys_->find(id_)) {
      // Any negative count means for ever, and 0 is raised to a single play.
      d->loops = count < 0 ? -1 : std::max(1, count);
      d->loopMode = type;
    }
  return *this;
}
Tween& Tween::bySpeed(bool on) {
  if (sys_)
    if (auto* d = sys_->find(id_)) {
      if (isShake(d->kind)) return *this;
      if (!on) {
        TweenSystem::setDuration(*d, d->param);
      } else if (d->param > 0) {
        // Uses the distance measured at the start: 6 units at speed 3 take 2 seconds. The result
        // is the length of one play.
        TweenSystem::setDuration(*d, d->distance / d->param);
      } else {
        TweenSystem::setDuration(*d, std::numeric_limits<float>::infinity());  // a speed of zero never arrives
      }
    }
  return *this;
}
Tween& Tween::unscaled(bool on) {
  if (sys_)
    if (auto* d = sys_->find(id_)) d->ignoreTimeScale = on;
  return *this;
}
Tween& Tween::then(std::function<void()> fn) {
  if (sys_)
    if (auto* d = sys_->find(id_)) d->complete = std::move(fn);
  return *this;
}
// Between the object's destruction and the next pass the tween is not yet marked dead, so the
// target is checked too.
bool Tween::active() const { return sys_ && sys_->find(id_) && sys_->find(id_)->target.alive(); }
// Without complete, the object keeps the value last written. If the object is gone, nothing is
// written and the completion call is skipped.
void Tween::kill(bool complete) {
  if (!sys_) return;
  auto* d = sys_->find(id_);
  if (!d) return;
  if (complete && d->target.alive()) {
    if (d->loops < 0) d->loops = 1;
    d->elapsed = static_cast<double>(d->duration) * std::max(1, d->loops);
    sys_->apply(*d, *d->raw);
  }
  sys_->finish(*d, complete && d->target.alive());
}
// Seconds of one play, not counting loops: infinite for a speed of zero, and 0 once the tween has
// ended.
float Tween::duration() const {
  if (!sys_) return 0;
  auto* d = sys_->find(id_);
  return d ? d->duration : 0;
}

// ---- starting ----

namespace tween {
namespace {
// Creates the world's tween system on first use, so starting a tween needs no setup.
TweenSystem& sys(Transform& t) { return t.world().getOrAddSystem<TweenSystem>(); }
}  // namespace

Tween moveTo(Transform& t, Vec3 to, float d) { return sys(t).start(t, TweenKind::Move, to, 0, d); }
Tween localMoveTo(Transform& t, Vec3 to, float d) { return sys(t).start(t, TweenKind::LocalMove, to, 0, d); }
Tween moveYTo(Transform& t, float y, float d) { return sys(t).start(t, TweenKind::MoveY, {}, y, d); }
Tween rotateTo(Transform& t, Vec3 e, float d) { return sys(t).start(t, TweenKind::Rotate, e, 0, d); }
Tween localRotateTo(Transform& t, Vec3 e, float d) { return sys(t).start(t, TweenKind::LocalRotate, e, 0, d); }
Tween lookAt(Transform& t, Vec3 p, float d) { return sys(t).start(t, TweenKind::LookAt, p, 0, d); }
Tween rotateBy(Transform& t, Vec3 e, float d) { return sys(t).start(t, TweenKind::RotateBy, e, 0, d); }
Tween rotateAround(Transform& t, Vec3 axis, float deg, float d) {
  return sys(t).start(t, TweenKind::RotateAround, axis, deg, d);
}
Tween scaleTo(Transform& t, Vec3 to, float d) { return sys(t).start(t, TweenKind::Scale, to, 0, d); }
Tween shakePosition(Transform& t, float d, Vec3 s, float v, bool f) {
  return sys(t).start(t, TweenKind::ShakePosition, s, v, d, f);
}
Tween shakeRotation(Transform& t, float d, Vec3 s, float v, bool f) {
  return sys(t).start(t, TweenKind::ShakeRotation, s, v, d, f);
}
Tween shakeScale(Transform& t, float d, Vec3 s, float v, bool f) {
  return sys(t).start(t, TweenKind::ShakeScale, s, v, d, f);
}

// Looks the system up without creating it; a world that never started a tween has nothing to kill.
int killAll(GameObject& obj, bool complete) {
  auto* s = obj.world().system<TweenSystem>();
  return s ? s->killAll(obj.transform(), complete) : 0;
}
bool isTweening(const GameObject& obj) {
  auto* s = obj.world().system<TweenSystem>();
  return s && s->isTweening(obj.transform());
}
}  // namespace tween

}  // namespace eng
