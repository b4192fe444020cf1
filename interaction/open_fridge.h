#pragma once
// A fridge door: a DoorManual with the cake inside it (not read).

#include "interaction/door_manual.h"

class OpenFridge : public DoorManual {
 public:
  eng::Ref<eng::GameObject> cake;

  static void reflect(eng::TypeBuilder<OpenFridge>& t) { t.field("cake", &OpenFridge::cake); }
};
