/*
 * Gives every listed pointer its single definition, null at first, and fills them in list order
 * until a lookup fails.
 */
#include "desktop/gl_api.h"

namespace gl {
#define GLOOM_GL_DEFINE(type, name) type name = nullptr;
GLOOM_GL_FUNCTIONS(GLOOM_GL_DEFINE)
#undef GLOOM_GL_DEFINE

const char* load(void* (*getProc)(const char*)) {
#define GLOOM_GL_LOAD(type, name)                              \
  name = reinterpret_cast<type>(getProc(#name));               \
  if (!name) return #name;
  GLOOM_GL_FUNCTIONS(GLOOM_GL_LOAD)
#undef GLOOM_GL_LOAD
  return nullptr;
}
}  // namespace gl
