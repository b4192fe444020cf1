#pragma once
// Where the dog reaches the toy: it stops and plays with it.

#include "engine/core/component.h"

class ChangeDogAnim : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ChangeDogAnim>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
