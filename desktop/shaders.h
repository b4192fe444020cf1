#pragma once
// The renderer's shaders, written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; the
// version line (and the ES precision line) is put in front at run time.

#include <string>

namespace eng::desktop {

// `defines` go in after the version line (the mesh shader's light count, "#define LIGHTS 3\n").
std::string shaderSource(const char* body, bool gles, bool fragment, const std::string& defines = "");

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;

}  // namespace eng::desktop
