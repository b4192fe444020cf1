#pragma once
// A blinking alert: while active, `Alert` flips between shown and hidden every 0.3 seconds, with the
// object's own sound on.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ShowAlert : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Alert;

  static void reflect(eng::TypeBuilder<ShowAlert>& t);
  void onActivate() override;
  void onDeactivate() override;

  static constexpr float kBlink = 0.3f;

 private:
  eng::Routine blink();
};
