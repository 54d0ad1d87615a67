// ShareService: the device's share sheet, opened with a file and a line of text (the
// screenshot share sends a picture and the store page address).
#pragma once

#include <string>

class ShareService {
public:
  virtual ~ShareService() = default;
  virtual void Share(const std::string& filePath, const std::string& text) = 0;  // filePath may be empty
};
