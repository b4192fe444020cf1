#pragma once
// Put on a screen or panel that should bring an interstitial: each time its object is switched on,
// it asks the persistent banner-and-interstitial component for one.

#include "engine/core/component.h"

class Ad_enable : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Ad_enable>& t);
  void onActivate() override;
};
