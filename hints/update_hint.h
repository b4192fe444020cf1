#pragma once
// A volume that advances the instruction bar when the player's camera arrives, then goes. Once.

#include "engine/core/component.h"

class Update_Hint : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Update_Hint>&) {}
  void onTriggerEnter(eng::Component& other) override;

 private:
  bool fired_ = false;
};
