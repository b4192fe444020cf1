/*
 * Separates the desktop options from the rest of a command line in one pass, writing them into the
 * options struct and collecting everything else for the caller. Two small helpers inside the loop
 * fetch an option's value and check numbers, and the first failure ends the parse with a message.
 */
#include "desktop/desktop_args.h"

#include <charconv>

namespace eng::desktop {

namespace {
// The whole string must be a number: "12x" stops at the x and is refused, as are an empty string
// and a value too large for int.
bool toInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// On failure args keeps its full contents, but options read before the bad one have already been
// written to o.
bool takeDesktopOptions(std::vector<std::string>& args, DesktopOptions& o, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // Moving i here makes the loop skip the value, so it is not taken for an option itself.
      // Whatever follows is accepted, even text starting with dashes.
      out = args[++i];
      return true;
    };
    auto number = [&](int& out, int min) {
      std::string v;
      if (!value(v)) return false;
      if (!toInt(v, out) || out < min) {
        error = a + " needs a whole number of at least " + std::to_string(min) + ", got '" + v + "'";
        return false;
      }
      return true;
    };
    if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return false;
    } else if (a == "--frames") {
      if (!number(o.screenshotFrame, 1)) return false;
    } else if (a == "--width") {
      if (!number(o.width, 16)) return false;
    } else if (a == "--height") {
      if (!number(o.height, 16)) return false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--no-sound") {
      o.sound = false;
    } else if (a == "--no-shadows") {
      o.shadows = false;
    } else if (a == "--no-lamp-shadows") {
      o.lampShadows = false;
    } else {
      rest.push_back(a);
    }
  }
  // Unknown arguments keep their order. The swap waits until now because a refers into args during
  // the loop.
  args = std::move(rest);
  return true;
}

const char* desktopOptionsHelp() {
  return "  --width W --height H   Window size in pixels (default 1280 x 720)\n"
         "  --fullscreen           Start fullscreen (F11 or Alt+Enter toggles it)\n"
         "  --no-vsync             Pace frames with a timer at the target frame rate instead of the display\n"
         "  --no-sound             Do not open the audio device\n"
         "  --no-shadows           Draw the moonlight and the lamps without shadows (for slow graphics)\n"
         "  --no-lamp-shadows      Keep the moon's shadows but none of the lamps'\n"
         "  --gles                 Use an OpenGL ES 3.0 context, as on a phone\n"
         "  --screenshot FILE      Write a PNG of the window after --frames frames, then quit\n"
         "  --frames N             Frames before the screenshot (default 30)\n";
}

}  // namespace eng::desktop
