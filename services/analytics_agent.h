#pragma once
// Starts the analytics service on its first frame: after a short wait it checks that the service
// can run (its queue opened), enables collection and sends the login event. A failed check is one
// error line and start-up stops; events sent meanwhile are queued all the same.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class AnalyticsAgent : public eng::Component {
 public:
  // The service's dependency status: 0 available, 7 unavailable for another reason.
  static constexpr int32_t kAvailable = 0;
  static constexpr int32_t kUnavailableOther = 7;
  int32_t dependencyStatus = kUnavailableOther;
  bool analyticsInitialized = false;
  bool IsLogEnabled = true;

  static void reflect(eng::TypeBuilder<AnalyticsAgent>& t);
  void onFirstFrame() override;

  void InitializeAnalytics();
  void AnalyticsLogin();
  void DebugLog(std::string_view s) const;
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);

 private:
  eng::Routine StartUp();
};
