#pragma once
// The bucket: an interactable like any other, its own type so level scripts can find it.

#include "interaction/interactable.h"

class CollectBucket : public Interactable {
 public:
  static void reflect(eng::TypeBuilder<CollectBucket>& t);
};
