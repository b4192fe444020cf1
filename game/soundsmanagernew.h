#pragma once
// The ambience of the house: element 0 of `Audios` is the indoor track, element 1 the outdoor one.
// The house's volume switches between them as the player goes in and out.

#include <vector>

#include "engine/core/component.h"

namespace eng {
class SoundSource;
}

class SOUNDSMANAGERNEW : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SoundSource>> Audios;

  static void reflect(eng::TypeBuilder<SOUNDSMANAGERNEW>& t);
  void PlaySound(int i);
  void StopSound(int i);

 private:
  eng::SoundSource* at(int i, const char* operation) const;
};
