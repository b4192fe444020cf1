#include "player/fpps.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

void FPPS::reflect(eng::TypeBuilder<FPPS>& t) {
  t.field("updateInterval", &FPPS::updateInterval)
      .field("accum", &FPPS::accum)
      .field("frames", &FPPS::frames)
      .field("timeleft", &FPPS::timeleft);
}

void FPPS::onCreate() {
  if (!getComponent<eng::Text>()) {
    eng::log::info("FramesPerSecond needs a GUIText component!");
    setEnabled(false);
    return;
  }
  eng::log::info("FPS called");
  // The target frame rate of 60 is the platform module's to set.
  timeleft = updateInterval;
}

void FPPS::onFrame() {
  const eng::Time& t = time();
  timeleft -= t.deltaTime();
  // A frame of no scaled time (paused) counts as no rate rather than a division by zero.
  if (t.deltaTime() > 0) accum += t.timeScale() / t.deltaTime();
  ++frames;
  if (timeleft <= 0.0f) {
    char text[48];
    std::snprintf(text, sizeof text, "FPS = %.2f", frames ? accum / frames : 0.0f);
    if (auto* label = getComponent<eng::Text>()) label->setText(text);
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
  }
}

GLOOM_COMPONENT(FPPS, eng::Component);
