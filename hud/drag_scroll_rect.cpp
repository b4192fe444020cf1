/*
 * Turns a horizontal drag into one page step: the start position is kept when the drag begins, and
 * swipe compares it with the end position to choose Left or Right.
 */
#include "hud/drag_scroll_rect.h"

#include "hud/paging.h"

GLOOM_COMPONENT(DragScrollRect, eng::Component);

void DragScrollRect::reflect(eng::TypeBuilder<DragScrollRect>& t) {
  t.field("_paing", &DragScrollRect::_paing)
      .field("startPoint", &DragScrollRect::startPoint)
      .field("endPoint", &DragScrollRect::endPoint)
      .method("Left", &DragScrollRect::Left)
      .method("Right", &DragScrollRect::Right);
}

void DragScrollRect::onDragEnd(const eng::PointerInfo& e) { swipe(startPoint, e.position.x); }

// A drag from 300 to 120 calls Right, so the next page. There is no minimum length, and equal
// positions do nothing.
void DragScrollRect::swipe(float from, float to) {
  startPoint = from;
  endPoint = to;
  if (endPoint > startPoint) Left();
  else if (endPoint < startPoint) Right();
}

void DragScrollRect::Left() {
  if (Paging* p = _paing.get()) p->JumpToPreviousPage();
}

void DragScrollRect::Right() {
  if (Paging* p = _paing.get()) p->JumpToNextPage();
}
