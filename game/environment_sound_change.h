#pragma once
// A doorway between outside and inside: the player walking in swaps the exterior sound for the
// interior one, walking out swaps them back.

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class EnvironmentSoundChange : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> exteriorSound, interiorSound;

  static void reflect(eng::TypeBuilder<EnvironmentSoundChange>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
  void OnAwake();

 private:
  void inside(bool in);
};
