#pragma once
// The hint tutorial at a locked door: the first touch makes the first hint available and shows the
// panel that points at the hint button. Once per level run.

#include "engine/core/component.h"

class ShowTutorialHint : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<ShowTutorialHint>& t);
  void onContact(const eng::Contact& contact) override;
  // The touch itself (by the object that touched).
  void touchedBy(eng::GameObject& other);

 private:
  bool isHintTutorialShow = false;
};
