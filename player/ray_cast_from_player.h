#pragma once
// Looks straight ahead from the player's camera each frame for an object on one of two special
// layers ("ZelmorInterection" within 3 units, else "ElectricShock" within 2) and offers the
// interaction button for it while it is looked at.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

class RayCastFromPlayer : public eng::Component {
 public:
  static constexpr float kInteractReach = 3.0f;
  static constexpr float kShockReach = 2.0f;

  eng::Ref<eng::Transform> Camera;
  eng::Ref<eng::GameObject> RaycastItem;
  eng::Ref<eng::GameObject> InterectionBtn;

  static void reflect(eng::TypeBuilder<RayCastFromPlayer>& t);
  void onCreate() override;
  void onFrame() override;
  // Acts on the object looked at: its multi-step operation, then its electric shock.
  void InterectionButton();
};
