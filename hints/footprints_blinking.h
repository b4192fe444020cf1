#pragma once
// A trail of footprints with a highlight that runs along it, five footprints a second, starting over
// at the end.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

class FootprintsBlinking : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> footprints;  // in walking order
  eng::Ref<eng::GameObject> highlightedFootstep;
  int count = 0;  // not read

  static void reflect(eng::TypeBuilder<FootprintsBlinking>& t);
  void onActivate() override;
  // The footprint the highlight stands on now (-1 before the first step).
  int current() const { return current_; }

 private:
  eng::Routine Blink();
  int current_ = -1;
};
