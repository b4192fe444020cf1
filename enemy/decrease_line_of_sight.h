#pragma once
// A volume that shrinks the sight sphere of an enemy walking into it to a radius of 0.3, for good.

#include "engine/core/component.h"

class DecreaseLineOfSight : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<DecreaseLineOfSight>&) {}
  void onTriggerEnter(eng::Component& other) override;
};
