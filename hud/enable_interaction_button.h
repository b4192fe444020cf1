#pragma once
// Shows the collection's button (the first child of the object tagged "Collection") while this is
// active.

#include "engine/core/component.h"

class EnableInteractionButton : public eng::Component {
 public:
  static void reflect(eng::TypeBuilder<EnableInteractionButton>& t);
  void onActivate() override { set(true); }
  void onDeactivate() override { set(false); }

 private:
  void set(bool on);
};
