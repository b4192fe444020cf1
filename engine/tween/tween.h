#pragma once
// Tweens: timed changes of a transform's position, rotation or scale.
//
//   eng::tween::rotateTo(door, {0, 180, -90}, 2.0f).ease(eng::Ease::InOutSine).then([&] { ... });
//   eng::tween::scaleTo(icon, {1.2f, 1.2f, 1.2f}, 2.0f).bySpeed().loop(-1, eng::LoopMode::PingPong);
//
// Rules:
//  - A tween captures its start value when it is created and advances in the frame's tween phase
//    with scaled frame time (time scale 0 holds it), or unscaled time with unscaled().
//  - One tween per channel and object: position (move, local move, move Y, position shake), rotation
//    (every rotate kind, rotation shake) or scale (scale, scale shake). Starting a tween on a channel
//    that already runs one kills the running one, without its completion call: both would write the
//    same property every frame.
//  - Loops: a count of plays (1 = once, -1 = for ever) and a type: Restart jumps back to the start,
//    PingPong runs back and forth (each way is one play), Incremental carries on from where the
//    previous play ended.
//  - With bySpeed(), the duration argument is a speed instead: units per second for moves and
//    scales, degrees per second for rotations. Shakes have no speed and ignore it.
//  - The completion call runs once, after the last play has written its final value. A shake ends by
//    putting back the value it started from.
//  - A tween whose object is destroyed ends quietly, with no completion call.

#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/easing.h"

namespace eng {

class GameObject;
class Transform;
class TweenSystem;

enum class LoopMode { Restart, PingPong, Incremental };

enum class TweenKind {
  Move,          // world position
  LocalMove,     // local position
  MoveY,         // world height only
  Rotate,        // to world Euler angles
  LocalRotate,   // to local Euler angles
  LookAt,        // to the rotation that looks from the object's position at a point
  RotateBy,      // by Euler angles, about the object's own axes
  RotateAround,  // by degrees about a world axis
  Scale,         // local scale
  ShakePosition,
  ShakeRotation,
  ShakeScale,
};

enum class TweenChannel { Position, Rotation, Scale };
TweenChannel channelOf(TweenKind k);

// A handle to a started tween. Setters on a finished tween do nothing.
class Tween {
 public:
  Tween() = default;
  Tween(TweenSystem* s, uint64_t id) : sys_(s), id_(id) {}

  Tween& ease(Ease e);
  Tween& loop(int count, LoopMode type = LoopMode::Restart);
  Tween& bySpeed(bool on = true);
  Tween& unscaled(bool on = true);
  Tween& then(std::function<void()> fn);

  bool active() const;
  // Ends the tween now; with complete, it first jumps to its end value and runs its completion call.
  void kill(bool complete = false);
  float duration() const;
  uint64_t id() const { return id_; }

 private:
  TweenSystem* sys_ = nullptr;
  uint64_t id_ = 0;
};

namespace tween {
Tween moveTo(Transform& t, Vec3 to, float duration);
Tween localMoveTo(Transform& t, Vec3 to, float duration);
Tween moveYTo(Transform& t, float y, float duration);
Tween rotateTo(Transform& t, Vec3 eulerDeg, float duration);
Tween localRotateTo(Transform& t, Vec3 eulerDeg, float duration);
Tween lookAt(Transform& t, Vec3 worldPoint, float duration);
Tween rotateBy(Transform& t, Vec3 eulerDeg, float duration);
Tween rotateAround(Transform& t, Vec3 worldAxis, float degrees, float duration);
Tween scaleTo(Transform& t, Vec3 to, float duration);
// Shakes: `strength` per axis (units, degrees or scale), `frequency` direction changes per second;
// with fade the amplitude falls to nothing by the end.
Tween shakePosition(Transform& t, float duration, Vec3 strength, float frequency = 10, bool fade = true);
Tween shakeRotation(Transform& t, float duration, Vec3 strength, float frequency = 10, bool fade = true);
Tween shakeScale(Transform& t, float duration, Vec3 strength, float frequency = 10, bool fade = true);

// Kills every tween of the object (its transform); returns how many.
int killAll(GameObject& obj, bool complete = false);
bool isTweening(const GameObject& obj);
}  // namespace tween

}  // namespace eng
