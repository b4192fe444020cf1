#pragma once
// A button that breathes to draw the eye: its scale grows towards 1.2, over and over.

#include "engine/core/component.h"

class SelectedButtonAnimation : public eng::Component {
 public:
  bool anim = false;

  static void reflect(eng::TypeBuilder<SelectedButtonAnimation>& t);
  void onFirstFrame() override;
};
