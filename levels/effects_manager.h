#pragma once
// The scares inside the house: while the player is indoors a timer runs towards the next light jerk
// (or, when a level starts it that way, the next spirit); when it fires, a sound plays and the
// effect's object comes on. The effect's end re-arms the next one. Outside, the timers stand still.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class EffectsManager : public eng::Component {
 public:
  bool inhouse = false;
  // 0 and 1: light-jerk sounds; 3: the spirit's.
  std::vector<eng::Ref<eng::SoundSource>> SOUNDS;
  int LightJerkTargetTimer = 3;
  float LightJerkCurrenttimer = 0;
  eng::Ref<eng::GameObject> LightJerk;
  bool LightJerkDone = false;
  int SpiritTargetTimer = 3;
  float SpiritCurrenttimer = 0;
  eng::Ref<eng::GameObject> Spirit;
  bool SpiritkDone = false;
  std::string CurrentEffect;  // "LIGHT" or "SPIRIT"; empty until the first arming

  static void reflect(eng::TypeBuilder<EffectsManager>& t);
  void onFirstFrame() override;
  void onFrame() override;

  // Told by the house's trigger whether the player is inside.
  void SetInHouse(bool inside) { inhouse = inside; }
  void STARTEFFECT();
  void ResetLightJerk();
  void ResetSPIRITJerk();
  void PlaySound(int i);
};
