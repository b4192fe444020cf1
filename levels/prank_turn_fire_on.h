#pragma once
// The fire trap: the trap door shuts and the fire on Gloomling comes on.

#include "engine/core/component.h"

class TurnFireOn : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<TurnFireOn>&) {}
  void onActivate() override;
};
