#pragma once
// Lights. The renderer uses the brightest directional light and, on each draw, the point and spot
// lights whose range reaches it (up to kMaxPointLights, nearest the eye first); ambient light and fog
// come from the scene's SceneAtmosphere.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot: light fades to nothing at this distance
  float coneAngle = 30.0f;  // spot: full cone angle in degrees
  // Directional: whether roofs and walls stand in its way. A flash of the whole sky comes in at every
  // window, which one shadow direction cannot show: such a light lights everything it faces.
  // Point and spot: whether it throws shadows when it is one of the lamps nearest the eye.
  bool shadows = true;

  static void reflect(TypeBuilder<Light>& t);
};

}  // namespace eng

GLOOM_ENUM(eng::LightType, "Directional", "Point", "Spot");
