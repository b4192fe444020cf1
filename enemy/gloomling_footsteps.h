#pragma once
// Gloomling's footsteps: while it walks or runs, a step sounds from its figure at the pace and
// loudness of its gait (a sneak is slow and soft, a run quick and loud), heard within
// `hearingDistance` of the player. Each step goes out through the audio system like any sound, so
// the subtitles name it with its side.
//
// The component sits on an object of its own that follows the figure: the figure's data stays as
// it is, and the steps stop whenever the figure is hidden or stands still.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "enemy/enemy_states.h"

namespace eng {
class Animator;
class SoundSource;
}  // namespace eng

struct GloomlingFootstepsRun {
  eng::Ref<eng::GameObject> figure;
  eng::Ref<eng::Animator> animator;
  eng::Vec3 lastPosition;
  bool placed = false;
  float sinceStep = 0;
};

class GloomlingFootsteps : public eng::Component, private eng::FreshOnCopy<GloomlingFootstepsRun> {
 public:
  struct Gait {
    float interval = 0;  // seconds between steps; 0: no steps
    float volume = 0;
  };

  eng::Ref<eng::GameObject> gloomling;  // the figure (the scene's Gloomling when unset)
  eng::Ref<eng::SoundSource> source;    // plays the steps (this object's when unset)
  std::string clip = "gloomling_footsteps";
  float walkInterval = 0.5f, runInterval = 0.3f, sneakInterval = 0.8f;
  float walkVolume = 0.6f, runVolume = 1.0f, sneakVolume = 0.25f;
  float hearingDistance = 14;
  float minSpeed = 0.2f;  // metres a second below which the figure is standing, whatever its state
  int steps = 0;          // steps sounded so far

  static void reflect(eng::TypeBuilder<GloomlingFootsteps>& t);
  void onCreate() override;
  void onFrame() override;

  // The gait of an animation state: walking, running and sneaking step; everything else is still.
  Gait gaitOf(Enemy_States s) const;

 private:
  bool findFigure();
};
