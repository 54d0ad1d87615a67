/*
 * Saves the picture first and then opens the share sheet in every case; the path is filled only
 * after a successful save, so it never names a file that was not written.
 */
#include "game/ShareController.h"

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"

std::string ShareController::Share(const Image& picture, const std::string& text) {
  std::string path;
  if (picture.empty()) Log::Warning("SHARE", "no picture of the screen: sharing the text alone");
  else if (picture.SavePngToDataFolder(kPictureFile)) path = AppData::Folder() + "/" + kPictureFile;
  else Log::Warning("SHARE", "the picture could not be written: sharing the text alone");
  Services::Share().Share(path, text);
  return path;
}
