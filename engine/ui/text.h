#pragma once
// A text label: content, size in canvas units, colour, bold, and alignment inside its rectangle.
// Labels do not take pointers unless asked (takesPointers): a caption on a button lets the tap
// through to the button underneath either way, but a free-standing caption should not block.

#include <string>

#include "engine/ui/widget.h"

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Widget {
 public:
  Text() { takesPointers = false; }
  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAlign alignment = TextAlign::Center;

  void setText(std::string t) { text = std::move(t); }

  static void reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .field("alignment", &Text::alignment);
  }
};

}  // namespace eng

GLOOM_ENUM(eng::TextAlign, "TopLeft", "Top", "TopRight", "Left", "Center", "Right",
           "BottomLeft", "Bottom", "BottomRight");
