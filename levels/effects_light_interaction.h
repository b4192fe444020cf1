#pragma once
// A light switch on the wall: while the player's view is at it the interaction button is offered
// (the HUD's shared one unless the level gives its own); a tap turns the room's lights on or off and
// flips the switch's lever.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"
#include "interaction/collectable.h"

class LightInteraction : public Collectable {
 public:
  std::vector<eng::Ref<eng::GameObject>> lights;
  eng::Ref<eng::GameObject> panel;           // the lever
  eng::Ref<eng::GameObject> interactionBtn;  // found as the HUD's "InterectiveBtn" when not set
  bool isOn = false;

  static void reflect(eng::TypeBuilder<LightInteraction>& t);
  void onCreate() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void onDeactivate() override;
  void onDestroy() override;
  void onCollection() override;
  void lightOnOff();

 private:
  void offer(bool on);
  bool sharedButton_ = false;  // the HUD's button, which this binds at run time
  eng::ListenerId listener_;
};
