/*
 * Logs each share and appends it to the history, an empty path included.
 */
#include "platform/services/LocalShareService.h"

#include "platform/core/Log.h"

void LocalShareService::Share(const std::string& filePath, const std::string& text) {
  Log::Info("SHARE", "share sheet: file '" + filePath + "', text '" + text + "'");
  _history.push_back({filePath, text});
}
