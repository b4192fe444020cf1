#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 bottom-left, 1,1 top-right). With both
// anchors at one point, the rectangle has `size` and its pivot sits at the anchor point plus the
// anchored position; with anchors apart, the rectangle stretches with the parent and `size` is what
// it adds to the span between the anchors (negative insets it). The pivot (fractions of the
// rectangle) is the point the position places and that scaling keeps fixed.
//
// The anchored position is the object's Transform local position (x, y), and the Transform's local
// scale (x, y) scales the rectangle and its children about the pivot, so move and scale tweens work
// on UI objects as on any other. Rotation is not applied to UI.
//
// An object under a canvas without a UiRect fills its parent's rectangle (shifted by its local
// position).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};

  Vec2 position() const;
  void setPosition(Vec2 p);
  // Sets both anchors to one point.
  void setAnchors(Vec2 a) { anchorMin = anchorMax = a; }
  void setWidth(float w) { size.x = w; }
  void setHeight(float h) { size.y = h; }

  // This rectangle, in its parent's (unscaled) space, given the parent's rectangle.
  Rect layout(const Rect& parent) const;

  static void reflect(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("size", &UiRect::size);
  }
};

}  // namespace eng
