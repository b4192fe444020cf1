#pragma once
// Walks Gloomling through a list of places, one every PosChangeTime seconds, starting a while after
// it is switched on. The position counter is never reset, so a second switch-on carries on.

#include <vector>

#include "engine/core/component.h"
#include "enemy/way_point.h"

class RedirectNeighbor : public eng::Component {
 public:
  std::vector<eng::Ref<WayPoint>> RedirectPositions;
  float PosChangeTime = 15;
  float StartRedirectTime = 0;
  int count = 0;

  static void reflect(eng::TypeBuilder<RedirectNeighbor>& t);
  void onActivate() override;
  void CallChild();

 private:
  eng::Routine redirect();
};
