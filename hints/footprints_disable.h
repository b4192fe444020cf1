#pragma once
// Hands one footprint trail over to the next: once the object the trail leads to is gone (taken),
// the next trail shows and this one goes.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class FootprintsDisable : public eng::Component {
 public:
  eng::Ref<eng::GameObject> relatedObject, nextFootprints;

  static void reflect(eng::TypeBuilder<FootprintsDisable>& t);
  void onFrame() override;
};
