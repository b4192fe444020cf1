#pragma once
// The online services' step of each frame: hands finished downloads to their callers and lets the
// analytics queue send a batch when one is due. Added to the world by the first service component.

#include "engine/core/world.h"

class ServicesSystem : public eng::EngineSystem {
 public:
  static ServicesSystem& ensure(eng::World& w) { return w.getOrAddSystem<ServicesSystem>(); }
  void endOfFrame(eng::World&) override;
};
