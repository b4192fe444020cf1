/*
 * Registers the three probe component types, each with its direct base.
 */
#include "probe.h"

GLOOM_COMPONENT(probe::Probe, eng::Component);
GLOOM_COMPONENT(probe::LoudProbe, probe::Probe);
GLOOM_COMPONENT(probe::EarlyProbe, probe::Probe);
