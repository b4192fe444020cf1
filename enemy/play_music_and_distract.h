#pragma once
// Music that calls Gloomling: when switched on, Gloomling runs to the spot and the music plays.

#include "engine/core/component.h"
#include "enemy/way_point.h"

class PlayMusicAndDistract : public eng::Component {
 public:
  eng::Ref<WayPoint> distractedWayPoints;

  static void reflect(eng::TypeBuilder<PlayMusicAndDistract>& t);
  void onActivate() override;
};
