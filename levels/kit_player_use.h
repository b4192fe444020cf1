#pragma once
// A thing in a level the player works with the shared interaction button for a beat of its own (a
// shower tap, a rope to cut, a pump's fuse, a latch) without moving the level's instructions or its
// hint: each use switches on `objectsToEnable` and calls `method` by name on the `component` of
// `target` (the operation a sequence offers its animations and controls). After `uses` uses (0: no
// limit), or once the target has switched itself off (its sequence is over), it is spent and offers
// the button no more; while the player still stands at it between uses the button comes back at once.

#include <string>
#include <vector>

#include "engine/core/run_state.h"
#include "interaction/interactable.h"

struct PlayerUseRun {
  int used = 0;
};

class PlayerUse : public Interactable, private eng::FreshOnCopy<PlayerUseRun> {
 public:
  std::vector<eng::Ref<eng::GameObject>> objectsToEnable;
  eng::Ref<eng::GameObject> target;
  std::string component;  // the type name of the target's component to call
  std::string method;     // empty: nothing is called
  int uses = 1;  // 0: as often as the target takes it

  static void reflect(eng::TypeBuilder<PlayerUse>& t);
  void OnApproach(eng::Component& other) override;
  void onInteraction() override;
  // A sequence that ends while the button is offered for it takes the button away.
  void onFrame() override;
  int usedCount() const { return PlayerUseRun::used; }
  bool spent() const;
};
