#include "game/constant.h"

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/data/automation.h"

namespace {
Constant::AnalyticsSink& analyticsSink() {
  static Constant::AnalyticsSink sink = nullptr;
  return sink;
}

void writeEvent(std::string_view eventName) {
  std::string line = "event Is:: ";
  line += eventName;
  eng::log::info(line);
}
}  // namespace

void Constant::LogDesignEvent(std::string_view eventName) {
  if (isAmazonBuild) return;
  writeEvent(eventName);
  // Scenario scripts wait for design events by name.
  eng::automation::designEvent(eventName);
}

void Constant::LogProgressionEvent(std::string_view eventName) {
  writeEvent(eventName);
  // Progression events ("Level completed4") are waited for by scenarios like design events.
  eng::automation::designEvent(eventName);
  if (AnalyticsSink sink = analyticsSink()) sink(eventName);
}

void Constant::setAnalyticsSink(AnalyticsSink sink) { analyticsSink() = sink; }

void Constant::ResetToLaunchValues() {
  EncounterTime = 10;
  ReplayLevel = 0;
  CurrLevel = 0;
  CurrEP = 0;
  levelValue = 1;
  isAmazonBuild = false;
}

// The game's global state, readable and writable by name from scenario scripts.
GLOOM_STATIC(Constant, EncounterTime);
GLOOM_STATIC(Constant, ReplayLevel);
GLOOM_STATIC(Constant, CurrLevel);
GLOOM_STATIC(Constant, CurrEP);
GLOOM_STATIC(Constant, levelValue);
GLOOM_STATIC(Constant, isAmazonBuild);
