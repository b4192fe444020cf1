#pragma once
// A prank spot. Switched on (usually by the tool placer where the player set the prank up), it
// turns Gloomling's whole patrol into this one spot, so he walks here; when he walks into its volume
// the reaction camera comes on and the reaction runs. The object also carries the WayPoint that
// gives Gloomling his walk and his pose here, and the trigger volume.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class SoundManager;

class EnemyInteraction : public eng::Component {
 public:
  eng::Ref<SoundManager> soundMgr;
  bool disableRedirection = false;
  eng::Ref<eng::GameObject> reactionCam;

  static void reflect(eng::TypeBuilder<EnemyInteraction>& t);
  void onCreate() override;
  void onActivate() override;
  void onTriggerEnter(eng::Component& other) override;
  // The reaction, once per arrival; subclasses that must not repeat keep a once flag.
  virtual void OnInteraction() {}

 protected:
  // The HUD's level win after `delay` seconds (through a delayed call, so the pause of a reaction
  // is game time and stands still with the pause screen).
  void winAfter(float delay);
};
