#pragma once
// A thrown stone: it knocks the fruit it hits off its branch (the fruit's body starts falling) with
// its own sound, and clears itself away three seconds after it was thrown.

#include "engine/core/component.h"

class Stone : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<Stone>& t);
  void onFirstFrame() override;
  void onContact(const eng::Contact& contact) override;
  void DestroyMySelf();
};
