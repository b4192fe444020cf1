#pragma once
// The routine shared by the two proximity sound cues: every `interval` seconds, while the cue has not
// played, a ray from the cue towards a player nearer than `distance`; the cue plays once when that
// ray hits the player on the frame the scene's alert has a request pending.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}
class AlertComponent;

namespace enemy {

struct ProximityCue {
  eng::Ref<eng::GameObject> target;
  bool foundPlayer = false;
  eng::Ref<AlertComponent> alert;
  // Polls until the cue has played once.
  static eng::Routine run(eng::Component& self, ProximityCue& cue, const float& distance, const float& interval,
                          eng::Ref<eng::SoundSource>& audio);
  void find(eng::Component& self);
};

}  // namespace enemy
