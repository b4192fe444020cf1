#pragma once
// Takes its doors away with it: when it is deactivated, so is every entry of `Doors`.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DoorBug : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> Doors;

  static void reflect(eng::TypeBuilder<DoorBug>& t) { t.field("Doors", &DoorBug::Doors); }
  void onDeactivate() override {
    for (auto& d : Doors)
      if (eng::GameObject* g = d.get()) g->setActive(false);
  }
};
