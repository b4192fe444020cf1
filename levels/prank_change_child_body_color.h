#pragma once
// Where Gloomling walks in, his current look (ghost, else plain) goes and his dead look comes on.

#include "engine/core/component.h"

class ChangeChildBodyColor : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ChangeChildBodyColor>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
