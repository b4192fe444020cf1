/*
 * Holds one process-wide content path; setting an empty string restores the build-time default.
 */
#include "engine/core/content_root.h"

namespace eng {

namespace {
// Built on first use, so other static initialisers can call it.
std::string& root() {
  static std::string r = GLOOM_CONTENT_DIR;
  return r;
}
}  // namespace

const std::string& contentRoot() { return root(); }
void setContentRoot(std::string dir) { root() = dir.empty() ? std::string(GLOOM_CONTENT_DIR) : std::move(dir); }
const char* builtInContentRoot() { return GLOOM_CONTENT_DIR; }

}  // namespace eng
