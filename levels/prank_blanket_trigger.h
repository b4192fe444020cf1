#pragma once
// Gloomling reaches the room with the blanket trap: the level is won five seconds later.

#include "engine/core/component.h"
#include "engine/core/event.h"

class HUD;

class BlanketTrigger : public eng::Component {
 public:
  static inline eng::Event OnReachedAtRoom;
  eng::Ref<HUD> mHud;

  static void reflect(eng::TypeBuilder<BlanketTrigger>& t);
  void onTriggerEnter(eng::Component& other) override;
  void levelWinSituation();
};
