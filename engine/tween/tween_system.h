#pragma once
// The engine system that runs every tween of a world (see tween.h for the rules).

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace eng {

class TweenSystem : public EngineSystem {
 public:
  // Starts a tween of `kind` on `target`. `a` is the end value (Euler angles, a point, a scale,
  // the Euler delta, the axis, or the shake strength), `b` the scalar argument (the height for
  // MoveY, degrees for RotateAround, frequency for shakes).
  Tween start(Transform& target, TweenKind kind, Vec3 a, float b, float duration, bool fade = true);

  void tweens(World& w) override;
  // Advances every tween by the given frame times (the tween phase calls it with the world's).
  void advance(float scaledDt, float unscaledDt);

  size_t running() const;
  int killAll(const Transform& target, bool complete);
  bool isTweening(const Transform& target) const;

 private:
  friend class Tween;
  struct Data {
    uint64_t id = 0;
    Ref<Transform> target;
    Transform* raw = nullptr;
    TweenKind kind = TweenKind::Move;
    Ease ease = kDefaultEase;
    LoopMode loopMode = LoopMode::Restart;
    int loops = 1;
    bool ignoreTimeScale = false;
    bool fade = true;
    bool dead = false;
    float duration = 0;
    double invDuration = 0;  // 1 / duration, or 0 for none or for ever
    float param = 0;     // the duration argument as given (a speed once speed based)
    float distance = 0;  // how far the tween goes, for speed-based durations
    double elapsed = 0;
    Vec3 fromV, toV;
    Quat fromQ, toQ;
    float scalar = 0;
    std::function<void()> complete;
    uint64_t key = 0;
    // Rotations to a target: the slerp's angle, worked out once.
    float theta = 0, invSinTheta = 0;
    // Shakes: the two shake points around the current time, worked out when the segment changes.
    int64_t shakeSeg = -1;
    Vec3 shakeA, shakeB;
    Quat shakeQA, shakeQB;
  };
  static void prepareSlerp(Data& d);
  static void setDuration(Data& d, float seconds);
  static Quat slerpPrepared(const Data& d, float t);
  Data* find(uint64_t id);
  const Data* find(uint64_t id) const;
  // Writes the value for progress `elapsed`; returns true when the last play has ended.
  bool apply(Data& d, Transform& t);
  void finish(Data& d, bool runCompletion);
  static uint64_t keyOf(const Transform& t, TweenChannel c);

  std::vector<std::unique_ptr<Data>> list_;
  std::vector<std::unique_ptr<Data>> added_;
  std::unordered_map<uint64_t, Data*> byId_;
  std::unordered_map<uint64_t, uint64_t> byChannel_;  // channel key -> tween id
  uint64_t nextId_ = 0;
  bool updating_ = false;
};

}  // namespace eng
