/*
 * Pans the content object by adding each drag event's motion to its local position. A drag start
 * arms dragging_, moves act while it is set, and a drag end clears it; listeners hear the start
 * and the end, not the moves.
 */
#include "engine/ui/scroll_view.h"

#include "engine/ui/ui_rect.h"

namespace eng {

GLOOM_COMPONENT(ScrollView, Component);

Vec2 ScrollView::contentPosition() const {
  GameObject* c = content.get();
  if (!c) return {};
  Vec3 p = c->transform().localPosition();
  return {p.x, p.y};
}

void ScrollView::setContentPosition(Vec2 p) {
  if (GameObject* c = content.get()) {
    Vec3 l = c->transform().localPosition();
    c->transform().setLocalPosition({p.x, p.y, l.z});
  }
}

float ScrollView::contentWidth() const {
  GameObject* c = content.get();
  UiRect* r = c ? c->getComponent<UiRect>() : nullptr;
  return r ? r->size.x : 0.0f;
}

void ScrollView::setContentWidth(float w) {
  GameObject* c = content.get();
  if (UiRect* r = c ? c->getComponent<UiRect>() : nullptr) r->size.x = w;
}

void ScrollView::onDragStart(const PointerInfo& e) {
  dragging_ = true;
  dragStarted.raise(e);
}

void ScrollView::onDragMove(const PointerInfo& e) {
  if (!dragging_) return;
  // Pointer motion is in pixels: a delta of 30 at scale 2 moves the content 15 units. A scale of
  // zero or less counts as 1, which avoids dividing by zero.
  float s = e.pixelScale > 0 ? e.pixelScale : 1.0f;
  Vec2 p = contentPosition();
  if (horizontal) p.x += e.delta.x / s;
  if (vertical) p.y += e.delta.y / s;
  setContentPosition(p);
}

void ScrollView::onDragEnd(const PointerInfo& e) {
  dragging_ = false;
  dragEnded.raise(e);
}

}  // namespace eng
