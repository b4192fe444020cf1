#pragma once
// Motions of the level script kit: spinning, tweened moves, shakes and pulses, and a walk along a
// list of points. The tweened ones share one base so a level script or an animation can switch the
// tween of an object on and off without knowing which it is.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"

// How a tweened motion repeats.
enum class KitLoop { none, loop, pingPong };
GLOOM_ENUM(KitLoop, "none", "loop", "pingPong");

// Spins by `rotateAngle` degrees per second times `speed`; with isRandomizeSpeed the speed changes to
// a random value up to its start every 2 s, as a windmill in gusty wind.
class Rotate : public eng::Component {
 public:
  eng::Vec3 rotateAngle{0, 0, 0};
  float speed = 1;
  bool isRandomizeSpeed = false;
  float startSpeed = 0;

  static void reflect(eng::TypeBuilder<Rotate>& t);
  void onFirstFrame() override;
  void onFrame() override;
  void SpeedChanger();
};

// A motion driven by the tween system; disabling the component stops it.
class TweenAnimation : public eng::Component {
 public:
  void onDeactivate() override { tween_.kill(); }
  bool running() const { return tween_.active(); }

 protected:
  eng::Tween tween_;
};

class ContinuousRotation : public TweenAnimation {
 public:
  static void reflect(eng::TypeBuilder<ContinuousRotation>&) {}
  void onFirstFrame() override;
};

class Spinner : public TweenAnimation {
 public:
  static void reflect(eng::TypeBuilder<Spinner>&) {}
  void onFirstFrame() override;
};

class MoveTween : public TweenAnimation {
 public:
  eng::Vec3 StartPos, EndPos;
  float time = 1;
  eng::Ease EaseType = eng::Ease::OutBounce;
  KitLoop loopType = KitLoop::none;
  static void reflect(eng::TypeBuilder<MoveTween>& t);
  void onActivate() override;
};

class ShakeTween : public TweenAnimation {
 public:
  eng::Vec3 StartPos;  // the shake's strength per axis
  float time = 1;
  KitLoop loopType = KitLoop::none;
  static void reflect(eng::TypeBuilder<ShakeTween>& t);
  void onActivate() override;
};

// A button that breathes while it is on screen.
class ScaleAnim : public TweenAnimation {
 public:
  static void reflect(eng::TypeBuilder<ScaleAnim>&) {}
  void onActivate() override;
};

// A pulse that runs even while the game is paused, with a companion button shown while it is on.
class Scale : public TweenAnimation {
 public:
  eng::Ref<eng::GameObject> btn;
  static void reflect(eng::TypeBuilder<Scale>& t);
  void onFirstFrame() override;
  void onActivate() override;
  void onDeactivate() override;
};

// Walks along `Positions` over and over; anything entering its trigger fires `triggerName` on its
// own animation state machine.
class MoveTowardsScript : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> Positions;
  float speed = 1;
  int currentposition = 0;
  std::string triggerName;
  static void reflect(eng::TypeBuilder<MoveTowardsScript>& t);
  void onFrame() override;
  void onTriggerEnter(eng::Component& other) override;
};

class TweenAnimationSwitch : public eng::Component {
 public:
  eng::Ref<eng::GameObject> obj;
  static void reflect(eng::TypeBuilder<TweenAnimationSwitch>& t);
  void objanimon();
  void objanimoff();

 private:
  void set(bool on);
};
