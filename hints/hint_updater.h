#pragma once
// A volume that advances the instruction bar when the player arrives, and swaps two objects (the
// step just done goes, the next one shows). It fires once.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class HintUpdater : public eng::Component {
 public:
  bool shouldUpdateHint = true;
  eng::Ref<eng::GameObject> nextObj, currentObj;

  static void reflect(eng::TypeBuilder<HintUpdater>& t);
  void onTriggerEnter(eng::Component& other) override;

 protected:
  virtual const char* arrivingTag() const { return "Player"; }
  bool fired_ = false;
};
