#pragma once
// Thunder and lightning outside the house: every ten to twenty seconds the lightning light flashes
// an even number of times (so the house always ends dark) and the thunder rolls after the first
// flash. Walking into its volume shows what hangs under its first child (the rain outside).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/run_state.h"

namespace eng {
class SoundSource;
}

struct ExteriorEffectRun {
  int flashes = 0;
  int lightOns = 0;
};

class ExteriorEffect : public eng::Component, private eng::FreshOnCopy<ExteriorEffectRun> {
 public:
  bool showThunderEffect = false;
  eng::Ref<eng::SoundSource> ThunderSound, stormSound;
  eng::Ref<eng::GameObject> thunderLigt;
  float thunderIterations = 0;
  float thunderAmplitude = 0;  // seconds the current flash step lasts

  static void reflect(eng::TypeBuilder<ExteriorEffect>& t);
  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;

  void EnableThunderEffect();
  // Flashes that ran to the end since the level started; for the log and the tests.
  int flashesDone() const { return flashes; }
  // Times the lightning light was switched on by the flash routine.
  int lightOnCount() const { return lightOns; }

 private:
  eng::Routine thunder();
  void playThunder();
};
