/*
 * Names the OpenGL functions once, in a macro list that is expanded three times: here into extern
 * pointers, in gl_api.cpp into their definitions, and inside load into the lookups that fill them.
 * The pointers are globals in namespace gl, so all callers share one set and write gl::glClear and
 * the like. They start as null: Session::open makes the window and its context, calls load with
 * SDL_GL_GetProcAddress, and gives up if a name comes back. Only after that does it call
 * glGetString and GLRenderer::init. A call through a pointer that is still null crashes.
 */
#pragma once
// The OpenGL functions the renderer uses, loaded at run time through SDL. Only the OpenGL ES 3.0
// subset is declared (from the ES 3 header), so anything that would not run on a phone fails to
// compile here; the desktop core profile 3.3 provides all of it.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// Each entry pairs a pointer type from the GLES header with the function's exact name, because
// load turns that name into the string it looks up. One entry adds the declaration, the definition
// and the lookup together, and it makes the function required, since load reports failure when one
// is absent. The type must belong to the same function, as load casts the address to it unchecked.
// Backslashes join the lines into one macro body, so a // comment between entries would swallow
// those after it. With GL_GLES_PROTOTYPES at 0 the header declares no functions of its own.
#define GLOOM_GL_FUNCTIONS(X)                                                                                \
  X(PFNGLVIEWPORTPROC, glViewport)                                                                           \
  X(PFNGLSCISSORPROC, glScissor)                                                                             \
  X(PFNGLENABLEPROC, glEnable)                                                                               \
  X(PFNGLDISABLEPROC, glDisable)                                                                             \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                                                       \
  X(PFNGLCLEARPROC, glClear)                                                                                 \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                         \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                         \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                         \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                                                   \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                   \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                                 \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                     \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                           \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                   \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                                 \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                   \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                       \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                     \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                   \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                         \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                                 \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                       \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                         \
  X(PFNGLUNIFORM1IVPROC, glUniform1iv)                                                                       \
  X(PFNGLUNIFORM2FVPROC, glUniform2fv)                                                                       \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                         \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                         \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                                                         \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                                                         \
  X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                                       \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                                       \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                           \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                             \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                             \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                       \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                       \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                       \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                                                       \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                     \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                                   \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                       \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                     \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                     \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                               \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                       \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                                 \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                               \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                                 \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                     \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                             \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                             \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                       \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                                   \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                                                             \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                               \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                                     \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                                                       \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                                                 \
  X(PFNGLCOLORMASKPROC, glColorMask)                                                                         \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                                                       \
  X(PFNGLFINISHPROC, glFinish)                                                                               \
  X(PFNGLGETSTRINGPROC, glGetString)                                                                         \
  X(PFNGLGETERRORPROC, glGetError)

namespace gl {
// With extern this only declares: many sources can include the header while gl_api.cpp holds the
// one definition of each pointer. The macro is dropped right after its use, as its two
// counterparts in gl_api.cpp are, so that it does not reach the code that includes this header.
// The namespace keeps a pointer such as gl::glClear apart from a function glClear that a linked GL
// library may export.
#define GLOOM_GL_DECLARE(type, name) extern type name;
// The first entry expands to extern PFNGLVIEWPORTPROC glViewport; and the others follow the same
// pattern. What is declared is a variable holding an address, which is why GLRenderer's destructor
// can test gl::glDeleteBuffers for null before using it. The addresses come from the context that
// was current when load ran. On some platforms another context may have different ones, so load
// belongs after each new context that is going to be drawn with. canOpenWindow makes a context
// without loading, since it calls none of these functions.
GLOOM_GL_FUNCTIONS(GLOOM_GL_DECLARE)
#undef GLOOM_GL_DECLARE

// Loads every function from the current context; returns the name of the first one missing, or null.
const char* load(void* (*getProc)(const char*));
}  // namespace gl
