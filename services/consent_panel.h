#pragma once
// Asks the player, at the first start of the menu, whether anonymous play statistics may be sent.
// The answer is stored (through the preference manager) and can be given again later through Open;
// until it is given, and whenever it is "no", nothing is queued for sending.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ConsentPanel : public eng::Component {
 public:
  eng::Ref<eng::GameObject> panel;  // the pop-up with the question

  static void reflect(eng::TypeBuilder<ConsentPanel>& t);
  void onFirstFrame() override;

  void Open();
  void Agree();
  void Refuse();
};
