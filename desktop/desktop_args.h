#pragma once
// The desktop build's command-line options, for the game executable and the viewer to share:
//   --screenshot FILE   write a PNG of the window after --frames frames, then quit
//   --frames N          frames before the screenshot (default 30)
//   --width W --height H   window size (default 1280 x 720)
//   --fullscreen        start fullscreen
//   --no-vsync          pace frames with a timer at the target frame rate instead of the display
//   --no-sound          do not open the audio device
//   --no-shadows        draw the moonlight and the lamps without shadows
//   --no-lamp-shadows   keep the moon's shadows but none of the lamps'
//   --gles              use an OpenGL ES 3.0 context, as on a phone

#include <string>
#include <vector>

#include "desktop/front_end.h"

namespace eng::desktop {

// Takes the desktop options out of `args` (leaving the others in place for the caller). Returns false
// with `error` naming the option when a value is missing or out of range.
bool takeDesktopOptions(std::vector<std::string>& args, DesktopOptions& o, std::string& error);

// The options above, one per line, for --help.
const char* desktopOptionsHelp();

}  // namespace eng::desktop
