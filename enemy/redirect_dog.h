#pragma once
// The lure: the toy appears and the dog runs to it, barking. The dog stays with the toy; with a
// lure time set it takes up its circuit again once that time has passed.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class RedirectDog : public eng::Component {
 public:
  eng::Ref<eng::GameObject> toy, dog;
  float lureTime = 0;  // seconds with the toy before the dog goes back; 0: for good

  static void reflect(eng::TypeBuilder<RedirectDog>& t);
  void onActivate() override;
  void ReturnDog();
};
