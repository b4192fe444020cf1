/*
 * Delivers downloads before the analytics update, so their callbacks run first.
 */
#include "services/services_system.h"

#include "engine/platform/download.h"
#include "services/analytics_service.h"

void ServicesSystem::endOfFrame(eng::World&) {
  eng::net::downloads().deliver();
  AnalyticsService::instance().update();
}
