#pragma once
// Does something each time its object comes into a camera's view: optionally switches an object on
// (at the end of that frame, after the action has run) and runs the action.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class ActionOnVisible : public eng::Component {
 public:
  bool shouldEnableTarget = false;
  eng::Ref<eng::GameObject> target;

  static void reflect(eng::TypeBuilder<ActionOnVisible>& t);
  void onBecameVisible() override;
  virtual void PerformAction() {}

 private:
  eng::Routine enableTargetAtEndOfFrame();
};
