#pragma once
// The falling chandelier: while the cat is in place, Gloomling walking under it lets it drop; the
// level is won three seconds later.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Rigidbody;
}
class HUD;

class Gravity : public eng::Component {
 public:
  eng::Ref<eng::GameObject> cat, point;
  eng::Ref<eng::Rigidbody> chandler;
  eng::Ref<HUD> mhud;

  static void reflect(eng::TypeBuilder<Gravity>& t);
  void onFirstFrame() override;
  void onTriggerEnter(eng::Component& other) override;

 private:
  eng::Routine winLater();
};
