#pragma once
// The opening of level 2: Gloomling comes in first while the player stands frozen with only the
// hint bar on screen; once he walks through this volume, 3 s later his footprints and the look pad
// show, the controls come back and the first instruction moves on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "levels/sequence_guard.h"

struct Level2OpeningRun : seq::OnceRun {
  bool frozen_ = false;
};

class Level2PlayerActivate : public eng::Component, private eng::FreshOnCopy<Level2OpeningRun> {
 public:
  eng::Ref<eng::GameObject> footsteps;
  eng::Ref<eng::GameObject> hud;  // the HUD object; found by its tag when not set
  eng::Ref<eng::GameObject> mom;  // Gloomling's head, tagged "MomHead"
  // A Gloomling who never comes through (a volume off his path) must not leave the player frozen for
  // good: after this many seconds the controls come back anyway, with an error on the log.
  float timeLimit = 60;

  static void reflect(eng::TypeBuilder<Level2PlayerActivate>& t);
  void onFirstFrame() override;
  void onLateFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void SetMyselfOff();
  void OpeningTimeLimit();

 private:
  void showHintbarOnly();
};
