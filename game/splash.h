#pragma once
// The first scene's job: optionally start from a fresh store (`deletePref`, a test build's switch),
// then load the menu.

#include "engine/core/component.h"

class Splash : public eng::Component {
 public:
  bool deletePref = false;

  static void reflect(eng::TypeBuilder<Splash>& t);
  void onFirstFrame() override;
};
