/*
 * Puts a path prefix, appending and a missing-file log line on top of AppData, which does the
 * actual reading and writing.
 */
#include "common/FileExtentsion.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/AppData.h"

std::string FileExtentsion::LOCAL_PATH() { return AppData::Folder() + "/"; }

bool FileExtentsion::writeFile(const std::string& fileName, const std::string& data, bool overWrite) {
  if (overWrite || !AppData::IsSafeFileName(fileName)) return AppData::WriteText(fileName, data);
  // Appending reads the whole file, adds the text and writes everything back, so its cost grows
  // with the file. A file that does not exist counts as empty and is created.
  return AppData::WriteText(fileName, AppData::ReadText(fileName).value_or("") + data);
}

std::optional<std::string> FileExtentsion::readFile(const std::string& fileName) {
  if (!AppData::IsSafeFileName(fileName)) return AppData::ReadText(fileName);  // refused, with its own line
  auto text = AppData::ReadText(fileName);
  // A file that is there but refused (not a regular file, too large, leading out) has its own line.
  std::error_code ec;
  // symlink_status looks at a link itself, so a link whose target is gone still counts as present
  // and is not reported as missing.
  if (!text && !std::filesystem::exists(std::filesystem::symlink_status(LOCAL_PATH() + fileName, ec)))
    Log::Error("COMMON", "file doesn't exit in: " + LOCAL_PATH() + fileName);
  return text;
}

bool FileExtentsion::writeBytes(const std::string& fileName, const std::string& bytes) {
  return AppData::WriteBytes(fileName, bytes);
}

bool FileExtentsion::exists(const std::string& fileName) { return AppData::Exists(fileName); }

bool FileExtentsion::deleteFile(const std::string& fileName) { return AppData::Delete(fileName); }
