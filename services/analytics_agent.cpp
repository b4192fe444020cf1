/*
 * Brings analytics up from a routine started on the first frame, which ends in the initialised
 * flag and a login event. A failed check leaves the flag false. The LogEvent calls do not look at
 * that flag; they go straight to the shared service, which applies its own consent check.
 */
#include "services/analytics_agent.h"

#include "engine/core/log.h"
#include "services/analytics_service.h"
#include "services/services_system.h"

void AnalyticsAgent::reflect(eng::TypeBuilder<AnalyticsAgent>& t) {
  t.field("dependencyStatus", &AnalyticsAgent::dependencyStatus)
      .field("analyticsInitialized", &AnalyticsAgent::analyticsInitialized)
      .field("IsLogEnabled", &AnalyticsAgent::IsLogEnabled)
      .method("InitializeAnalytics", &AnalyticsAgent::InitializeAnalytics)
      .method("AnalyticsLogin", &AnalyticsAgent::AnalyticsLogin);
}

void AnalyticsAgent::onFirstFrame() {
  ServicesSystem::ensure(world());
  startRoutine(StartUp());
}

eng::Routine AnalyticsAgent::StartUp() {
  co_await eng::wait(0.1f);
  // The service's only dependency is its local queue file.
  AnalyticsService& s = AnalyticsService::instance();
  // ready() is also true while the queue has not been opened yet, so a start before the first
  // event counts as available.
  dependencyStatus = s.ready() ? kAvailable : kUnavailableOther;
  if (dependencyStatus == kAvailable) InitializeAnalytics();
  else eng::log::error("Could not resolve all analytics dependencies: UnavailableOther");
}

void AnalyticsAgent::InitializeAnalytics() {
  DebugLog("Enabling data collection.");
  DebugLog("Set user properties.");
  // The flag is set whether or not the login event below is kept; without consent the service
  // drops that event.
  analyticsInitialized = true;
  AnalyticsLogin();
}

void AnalyticsAgent::AnalyticsLogin() {
  DebugLog(std::string("Logging a login event.") + AnalyticsService::kLoginEvent);
  AnalyticsService::instance().logEvent(AnalyticsService::kLoginEvent);
}

void AnalyticsAgent::DebugLog(std::string_view s) const {
  if (IsLogEnabled) eng::log::info(s);
}

void AnalyticsAgent::LogEvent(const std::string& name) { AnalyticsService::instance().logEvent(name); }
void AnalyticsAgent::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
  AnalyticsService::instance().logEvent(name, parameterName, parameterValue);
}

GLOOM_COMPONENT(AnalyticsAgent, eng::Component);
