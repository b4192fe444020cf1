#pragma once
// The garage gate: the object used on it shows for a moment; then, if the inner door is already gone
// and the outer one still stands, the main garage door swings open, its lock falls away and it stays
// open for Gloomling and the player alike.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"
#include "levels/sequence_guard.h"

class ApplyObject : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> Object, Doorlock, Door1, Door2;

  static void reflect(eng::TypeBuilder<ApplyObject>& t);
  void onActivate() override;
  void OpenGate();
};
