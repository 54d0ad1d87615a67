// WebShareService: the browser's share sheet (navigator.share) with the picture and the text
// where the browser can share files; elsewhere the picture is downloaded (and the text alone
// goes to the share sheet when there is one). The file is read from the page's file system.
#pragma once

#include "platform/services/ShareService.h"

class WebShareService : public ShareService {
public:
  void Share(const std::string& filePath, const std::string& text) override;
};
