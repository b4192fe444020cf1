#pragma once
// Meeting Gloomling: the player stops while Gloomling walks on to its next waypoint, and may go on
// 10 seconds later.

#include "engine/core/component.h"

class ShowNeighbourTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ShowNeighbourTutorial>& t);
  void onTriggerEnter(eng::Component& other) override;
  void Finish();

 private:
  bool fired_ = false;
};
