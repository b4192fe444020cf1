#pragma once
// One-shot volumes of the map and radar tutorials: they go once the player walks in. The radar's
// volume also lets time run again whenever anything leaves it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class MapTutorial : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mHud;  // not read

  static void reflect(eng::TypeBuilder<MapTutorial>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
};

class RadarTutorial : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<RadarTutorial>&) {}
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
