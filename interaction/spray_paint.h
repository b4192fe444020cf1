#pragma once
// The spray can: an interactable like any other, its own type so level scripts can find it.

#include "interaction/interactable.h"

class SprayPaint : public Interactable {
 public:
  static void reflect(eng::TypeBuilder<SprayPaint>& t);
};
