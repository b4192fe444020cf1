#pragma once
// The way into the house at night: the player walking in stops the night sound, plays the inside
// sound once here, arms the way out and retires this volume.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class SoundSource;
}

class SoundChange : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> nightSound;
  std::string internalSound;
  eng::Ref<eng::GameObject> exitCollider;

  static void reflect(eng::TypeBuilder<SoundChange>& t);
  void onTriggerEnter(eng::Component& other) override;
  void onTriggerLeave(eng::Component& other) override;
};
