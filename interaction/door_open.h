#pragma once
// A door the player pushes open by walking into it: a contact with the body tagged "Player" lets it
// turn (unless it is locked), and from then on each frame its rotation moves towards (-90,
// RotationAngle, 0) by the elapsed game time times `speed`.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
class Transform;
}

class DoorOpen : public eng::Component {
 public:
  eng::Ref<eng::Transform> from;  // own transform when not set
  eng::Ref<eng::Transform> to;    // not read
  float RotationAngle = 0;
  float speed = 0.001f;
  bool CanRotate = false;
  bool islocked = false;

  static void reflect(eng::TypeBuilder<DoorOpen>& t);
  void onCreate() override;
  void onContact(const eng::Contact& c) override;
  void onFrame() override;
  void StartRotation() { CanRotate = true; }
};
