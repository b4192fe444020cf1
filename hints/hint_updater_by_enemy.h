#pragma once
// The same as HintUpdater, when Gloomling arrives.

#include "hints/hint_updater.h"

class HintUpdaterByEnemy : public HintUpdater {
 public:
  static void reflect(eng::TypeBuilder<HintUpdaterByEnemy>&) {}

 protected:
  const char* arrivingTag() const override { return "Enemy"; }
};
