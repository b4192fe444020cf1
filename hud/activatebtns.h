#pragma once
// One-line switch bound to a button: shows `Btns`.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class Activatebtns : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Btns;

  static void reflect(eng::TypeBuilder<Activatebtns>& t);
  void EnableBtnz();
};
