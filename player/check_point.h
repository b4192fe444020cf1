#pragma once
// Ends the level, once, when the player reaches this volume; a camera effect follows 1 s later.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class CheckPoint : public eng::Component {
 public:
  eng::Ref<eng::GameObject> flashCam;

  static void reflect(eng::TypeBuilder<CheckPoint>& t);
  void onTriggerEnter(eng::Component& other) override;
  void EnableCam();
};
