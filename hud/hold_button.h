#pragma once
// A HUD control that acts while it is held rather than when it is tapped (the sprint button): the
// calls bound in scene data run when a finger goes down on it and when that finger lifts. A finger
// lost because the control was hidden counts as lifted, so a hidden sprint button never stays held.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/bound_call.h"
#include "engine/ui/pointer.h"

class HoldButton : public eng::Component, public eng::PointerReceiver {
 public:
  std::vector<eng::BoundCall> downCalls;
  std::vector<eng::BoundCall> upCalls;

  bool held() const { return holds_ > 0; }

  void onPress(const eng::PointerInfo&) override;
  void onRelease(const eng::PointerInfo&) override;
  void onDeactivate() override;

  static void reflect(eng::TypeBuilder<HoldButton>& t);

 private:
  void run(const std::vector<eng::BoundCall>& calls);
  int holds_ = 0;
};
