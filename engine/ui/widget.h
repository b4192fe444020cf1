#pragma once
// A widget that draws: a colour (with alpha, in single precision) and whether pointers hit it.
// Image and Text derive from it. A disabled widget neither draws nor takes pointers.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Widget : public Component {
 public:
  Color color = Color::white();
  bool takesPointers = true;

  void setColor(Color c) { color = c; }
  void setAlpha(float a) { color.a = a; }

  static void reflect(TypeBuilder<Widget>& t) {
    t.field("color", &Widget::color).field("takesPointers", &Widget::takesPointers);
  }
};

}  // namespace eng
