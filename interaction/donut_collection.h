#pragma once
// A donut: the interactable's action, then the assistant's line a moment later.

#include "interaction/interactable.h"

namespace eng {
class SoundSource;
}

class DonutCollection : public Interactable {
 public:
  eng::Ref<eng::SoundSource> assistantDialogue;

  static void reflect(eng::TypeBuilder<DonutCollection>& t);
  void onInteraction() override;
  void PlayDialogue();
};
