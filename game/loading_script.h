#pragma once
// The waiting screen's loader: once the screen has been shown for `showFor` seconds it loads the
// gameplay scene. A negative `showFor` leaves it to a call of LoadGame.

#include "engine/core/component.h"

class LoadingScript : public eng::Component {
 public:
  float showFor = -1;

  static void reflect(eng::TypeBuilder<LoadingScript>& t);
  void onActivate() override;
  void LoadGame();
};
