#pragma once
// A scroll view: dragging it moves its content object (the anchored position of the content's
// UiRect) by the pointer's motion in canvas units, along the allowed axes. Content position and
// width are read and set from code too (page scrollers do that). Movement is not clamped: the game
// decides where pages stop.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace eng {

class ScrollView : public Component, public PointerReceiver {
 public:
  Ref<GameObject> content;
  bool horizontal = true;
  bool vertical = false;
  Listeners<const PointerInfo&> dragStarted, dragEnded;

  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);
  float contentWidth() const;
  void setContentWidth(float w);
  bool dragging() const { return dragging_; }

  void onDragStart(const PointerInfo& e) override;
  void onDragMove(const PointerInfo& e) override;
  void onDragEnd(const PointerInfo& e) override;
  void onDeactivate() override { dragging_ = false; }

  static void reflect(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical);
  }

 private:
  bool dragging_ = false;
};

}  // namespace eng
