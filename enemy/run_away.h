#pragma once
// Gloomling wakes and runs: the snoring stops and, eight seconds later, his line of dialogue plays.

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class RunAway : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> dialogue, snoring;

  static void reflect(eng::TypeBuilder<RunAway>& t);
  void onActivate() override;
  void DialogueCall();
};
