/*
 * Passes the configured frame rate to the platform layer once, when the component is created.
 */
#include "hud/target_frame_rate.h"

#include "engine/platform/platform.h"

GLOOM_COMPONENT(TargetFrameRate, eng::Component);

void TargetFrameRate::reflect(eng::TypeBuilder<TargetFrameRate>& t) { t.field("FrameRate", &TargetFrameRate::FrameRate); }

void TargetFrameRate::onCreate() { eng::platform::setTargetFrameRate(FrameRate); }
