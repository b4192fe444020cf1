/*
 * Exposes the start transform to reflection under its own field name.
 */
#include "game/explore_level_data.h"

void ExploreLevelData::reflect(eng::TypeBuilder<ExploreLevelData>& t) {
  t.field("PlayerStartPosition", &ExploreLevelData::PlayerStartPosition);
}

GLOOM_COMPONENT(ExploreLevelData, eng::Component);
