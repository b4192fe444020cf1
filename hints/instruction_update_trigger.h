#pragma once
// A volume that advances the instruction bar when the player arrives, then is destroyed. Once.

#include "engine/core/component.h"

class InstructionUpdateTrigger : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<InstructionUpdateTrigger>&) {}
  void onTriggerEnter(eng::Component& other) override;

 private:
  bool fired_ = false;
};
