#pragma once
// The mood of a scene: ambient light and distance fog. One per scene; without one the renderer uses
// the defaults below (a dark house with a little fog).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class SceneAtmosphere : public Component {
 public:
  Color ambientColor{0.18f, 0.18f, 0.24f, 1};
  bool fog = true;
  Color fogColor{0.03f, 0.03f, 0.05f, 1};
  float fogStart = 8.0f;
  float fogEnd = 40.0f;

  static void reflect(TypeBuilder<SceneAtmosphere>& t);
};

}  // namespace eng
