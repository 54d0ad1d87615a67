/*
 * Turns an AnalyticsStatus into a short lowercase text; a value outside the four named ones gives
 * "unknown".
 */
#include "platform/services/AnalyticsService.h"

std::string_view ToString(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Available: return "available";
    case AnalyticsStatus::Missing: return "missing";
    case AnalyticsStatus::UpdateRequired: return "update required";
    case AnalyticsStatus::Failed: return "failed";
  }
  return "unknown";
}
