#pragma once
// The rose for the assistant: switching on the rose's object wakes the assistant's thanks, who takes
// the flower and says thank you a moment later.
#include "engine/core/game_object.h"
#include "levels/sequence_guard.h"

class GiveRose : public eng::Component, private eng::FreshOnCopy<seq::OnceRun> {
 public:
  eng::Ref<eng::GameObject> Rose;
  eng::Ref<eng::SoundSource> thankYouVoice;
  static void reflect(eng::TypeBuilder<GiveRose>& t);
  void onActivate() override;
  void DialogueAssistant();
};

class EnableRose : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<EnableRose>& t);
  void onActivate() override;
};
