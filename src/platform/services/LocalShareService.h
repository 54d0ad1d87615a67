// LocalShareService: desktop and headless have no share sheet; a share is logged (Info,
// "SHARE") and kept, so tests can see what would have been shared.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ShareService.h"

class LocalShareService : public ShareService {
public:
  struct Shared {
    std::string filePath;
    std::string text;
  };

  void Share(const std::string& filePath, const std::string& text) override;
  const std::vector<Shared>& History() const { return _history; }  // oldest first

private:
  std::vector<Shared> _history;
};
