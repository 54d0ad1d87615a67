// FileExtentsion: files in the app's private data folder (AppData), by name relative
// to it. Names that would leave the folder are refused (AppData logs them).
#pragma once

#include <optional>
#include <string>

class FileExtentsion {
public:
  static std::string LOCAL_PATH();  // the data folder followed by "/"
  // UTF-8 without a byte-order mark. overWrite: create or replace the file; otherwise the
  // text is added at its end. Either way the file is replaced whole, so a crash leaves the
  // old or the new text. False when refused or failed (logged).
  static bool writeFile(const std::string& fileName, const std::string& data, bool overWrite);
  // The whole file, or none; a missing file logs "file doesn't exit in: " and its path.
  static std::optional<std::string> readFile(const std::string& fileName);
  static bool writeBytes(const std::string& fileName, const std::string& bytes);  // exact bytes, replaced whole
  static bool exists(const std::string& fileName);      // a regular file in the folder
  static bool deleteFile(const std::string& fileName);  // true when it is gone (or never was)
};
