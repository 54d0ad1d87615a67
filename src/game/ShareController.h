// ShareController: the screenshot share. The picture of the screen is written as a PNG into
// the data folder (kPictureFile) and the device's share sheet opens with it and a line of
// text. There is no social-network login on these builds, so none is offered.
//
// - A picture that is empty or cannot be written is left out with a log line: the text is
//   shared alone, so a share never fails for want of a picture.
#pragma once

#include <string>

struct Image;

class ShareController {
public:
  static inline const std::string kPictureFile = "cache/shared img.png";  // in the data folder

  // Opens the share sheet; the path of the picture shared, "" when it went without one.
  static std::string Share(const Image& picture, const std::string& text);
};
