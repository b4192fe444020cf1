/*
 * Computes a rectangle from its parent's rectangle, the anchors, the pivot and the transform's
 * local position, leaving local z alone.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/transform.h"

namespace eng {

GLOOM_COMPONENT(UiRect, Component);

Vec2 UiRect::position() const {
  Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void UiRect::setPosition(Vec2 p) {
  Vec3 l = transform().localPosition();
  transform().setLocalPosition({p.x, p.y, l.z});
}

Rect UiRect::layout(const Rect& parent) const {
  float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
  float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
  // Parent width 200, anchors 0 and 1, size -20: w is 180, and with pivot 0.5 and position 0 the
  // left edge is 100 - 90 = 10.
  float w = (ax1 - ax0) + size.x, h = (ay1 - ay0) + size.y;
  Vec2 pos = position();
  float px = ax0 + (ax1 - ax0) * pivot.x + pos.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

}  // namespace eng
