#pragma once
// A line spoken when Gloomling walks in, half a second later.

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class SoundOnTrigger : public eng::Component {
 public:
  eng::Ref<eng::SoundSource> welldoneSound;

  static void reflect(eng::TypeBuilder<SoundOnTrigger>& t);
  void onTriggerEnter(eng::Component& other) override;
  void PlayDialogue();
  void PlaySound();
};
