#pragma once
// Where the game's content files live: the content/ folder of the source tree unless the app was
// pointed at another (--content). Every loader that reads content (settings, scenes, level
// templates, the house, animation, sounds, the navigation cache) builds its paths from here, so
// that one setting moves all of them together.

#include <string>

namespace eng {

const std::string& contentRoot();
void setContentRoot(std::string dir);
// The folder content/ of this build.
const char* builtInContentRoot();

}  // namespace eng
