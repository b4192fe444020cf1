#pragma once
// The machine room's switch-off: the machine door turns, the red lights go out one by one with a
// click each, then the mill starts and the second cut-scene begins.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class EnableRedControls : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> switchSound, millSound;
  eng::Ref<eng::GameObject> switchMachineDoor, secondCinematic;
  std::vector<eng::Ref<eng::GameObject>> redLights;

  static void reflect(eng::TypeBuilder<EnableRedControls>& t);
  void onActivate() override;

 private:
  eng::Routine lightsOut();
};
