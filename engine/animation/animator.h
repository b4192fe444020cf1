#pragma once
// The animator: runs a state machine (animator_controller.h) for its object.
//
// In the animation phase of each frame an active, enabled animator first takes the first transition
// whose conditions hold (any-state transitions first, then the current state's, in file order; an
// any-state transition never restarts the state it leads to), then advances the state's clock by
// scaled frame time x playback speed x the state's speed, and calls the methods of the animation
// events it passed, by name, on every component of the object that has the method (or writes the
// field an event sets). An event at mark m fires in the frame whose advance reaches m (a mark at 0
// in the state's first advance); a looping state fires its events again on every loop.
//
// Parameters are read and written by name. An unknown name, or the wrong type, is a warning on the
// log naming the parameter and the object, and changes nothing. Swapping the controller restarts
// from its default state with its default parameter values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/animation/state_machine.h"

namespace eng {

// The animator's state machine and where it is in it.
struct AnimatorRun {
  std::shared_ptr<const StateMachine> ctrl_;
  std::vector<float> values_;  // by parameter index; bools and triggers as 0/1
  int state_ = -1;
  double time_ = 0;  // seconds in the state
  double pos_ = 0;   // seconds into the clip of a looping state
  int loops_ = 0;    // whole loops played
  bool fresh_ = true;  // the state has not advanced yet: its mark at 0 is still due
  bool registered_ = false;

  AnimatorRun() = default;
  // A copy (an instantiated object) shares the state machine and starts from its default state with
  // the default parameter values.
  AnimatorRun(const AnimatorRun& o) : ctrl_(o.ctrl_) {
    resetParameters();
    if (ctrl_) enter(ctrl_->defaultState);
  }
  AnimatorRun& operator=(const AnimatorRun&) = delete;
  void resetParameters();
  void enter(int state);
};

class Animator : public Component, private AnimatorRun {
 public:
  Animator() = default;

  // Scene data.
  std::string controller;  // a name under content/animation/ (without .json)
  float speed = 1;
  bool rootMotion = false;

  void setController(const std::string& name);
  void setController(std::shared_ptr<const StateMachine> c);
  const StateMachine* controllerData() const { return ctrl_.get(); }

  void setInt(std::string_view name, int v);
  void setFloat(std::string_view name, float v);
  void setBool(std::string_view name, bool v);
  void trigger(std::string_view name);
  void clearTrigger(std::string_view name);
  int getInt(std::string_view name) const;
  float getFloat(std::string_view name) const;
  bool getBool(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  void setSpeed(float s) { speed = s; }
  // Jumps to a state now (its clock at 0); false (and a warning) for an unknown name.
  bool play(std::string_view state);
  // "" without a controller.
  const std::string& currentState() const;
  bool isInState(std::string_view name) const { return currentState() == name; }
  // Seconds into the current state, and the same in lengths (1.5 = halfway through the second loop).
  float stateTime() const { return static_cast<float>(time_); }
  float progress() const;

  // Advances by `dt` seconds of (scaled) game time; the animation phase calls it.
  void advance(float dt);

  void onCreate() override;
  void onActivate() override;

  static void reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("rootMotion", &Animator::rootMotion)
        .method("Trigger", &Animator::triggerByName)
        .method("Play", &Animator::playByName);
  }

 private:
  void triggerByName(std::string name) { trigger(name); }
  void playByName(std::string name) { play(name); }
  int param(std::string_view name, AnimParamType want, const char* what) const;
  bool conditionsHold(const AnimTransition& t) const;
  void fireEvents(const AnimState& s, double from, double to, bool inclusiveFrom);
  void callEvent(const AnimState& s, const AnimEvent& e);
  void writeEvent(const AnimState& s, const AnimEvent& e);
};

}  // namespace eng
