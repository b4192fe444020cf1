/*
 * Ties the world's time scale to whether the panel is active.
 */
#include "hints/tutorial_panel.h"

#include "engine/core/world.h"

void TutorialPanel::onActivate() { world().setTimeScale(0); }
void TutorialPanel::onDeactivate() { world().setTimeScale(1); }

GLOOM_COMPONENT(TutorialPanel, eng::Component);
