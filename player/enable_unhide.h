#pragma once
// A volume on Gloomling's path during the hide tutorial: each time Gloomling walks through it, the
// unhide tutorial starts (the HUD's unhide panel, the next instruction, the tutorial stored played).

#include "engine/core/component.h"

class EnableUnhide : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<EnableUnhide>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
