#pragma once
// The objects the indoor scares switch on, and the shock that jolts the player's view: each ends by
// handing control back (re-arming the next scare, or letting the jolt go).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"

namespace eng {
class Animator;
}

// On the light-jerk object; its animation ends with End(). Without an animation of its own the
// object's lights stutter for a moment by themselves and then end it.
class LightJerkEffect : public eng::Component {
 public:
  float flickerSeconds = 1.6f;
  static void reflect(eng::TypeBuilder<LightJerkEffect>& t);
  void onActivate() override;
  void End();

 private:
  eng::Routine flicker();
};

// On the spirit object: it shows for three seconds, then re-arms the scares and goes.
class Spirit : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Spirit>& t);
  void onActivate() override;
  void onDeactivate() override;
  void End();
};

// A light whose animation puts out its child and then shows a text.
class LightJerk2 : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Text, Child;
  static void reflect(eng::TypeBuilder<LightJerk2>& t);
  void ChildDisable();
  void End();
};

// The jolt of an electric shock on the player's view: the animator's "Jerk" state while it lasts.
struct ElectricJerkRun {
  bool jerking = false;
};

class ElectricJerk : public eng::Component, private eng::FreshOnCopy<ElectricJerkRun> {
 public:
  static void reflect(eng::TypeBuilder<ElectricJerk>& t);
  void StartJerk();
  void End();
  bool jerking() const { return ElectricJerkRun::jerking; }

 private:
  static constexpr float kJoltSeconds = 0.6f;
  void setJerk(bool on);
};

// On something live the player can touch: touching it (the interaction button while pointing at it)
// gives the shock.
class APPLYSHOCK : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<APPLYSHOCK>& t);
  void DoShock();
};
