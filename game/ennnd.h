#pragma once
// A marker some levels' scene data carries at their end; it does nothing itself.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class Ennnd : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Ennnd>& t);
};
