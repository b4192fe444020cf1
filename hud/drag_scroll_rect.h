#pragma once
// Swipes over the story board: a drag that ends to the right of where it began shows the previous
// page, one that ends to the left the next; the arrow buttons do the same.

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

class Paging;

class DragScrollRect : public eng::Component, public eng::PointerReceiver {
 public:
  eng::Ref<Paging> _paing;
  float startPoint = 0, endPoint = 0;

  static void reflect(eng::TypeBuilder<DragScrollRect>& t);
  void onDragStart(const eng::PointerInfo& e) override { startPoint = e.downPosition.x; }
  void onDragEnd(const eng::PointerInfo& e) override;
  // A drag from one screen x to another, as the pointer events report it.
  void swipe(float from, float to);
  void Left();
  void Right();
};
