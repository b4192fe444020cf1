#pragma once
// One-line switch: closes its own panel and shows `gb` instead.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class sHOEmENU : public eng::Component {
 public:
  eng::Ref<eng::GameObject> gb;

  static void reflect(eng::TypeBuilder<sHOEmENU>& t);
  void TURNoNmeNU();
};
