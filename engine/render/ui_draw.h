#pragma once
// The user interface in the frame's draw list: the UI module's widgets (images with their sprites and
// fills, texts) converted to screen-pixel items, in the UI's draw order.

#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace eng {

// Appends the widgets of every canvas; does nothing in a build without the UI module.
void appendUiWidgets(World& w, FrameDrawList& out);

}  // namespace eng
