// The catalogue's cars, seen through the pictures the game makes of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "looks/CarDesigns.h"
#include "looks/ModelPicture.h"

namespace {
// Picture side in pixels; the thresholds below are fractions of its 4096 pixels.
constexpr int kSize = 64;

// One flag per pixel, row by row; alpha of 0.5 or less counts as background, so faint edges are
// left out.
std::vector<bool> Silhouette(const Image& image) {
  std::vector<bool> mask(size_t(image.width * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) mask[size_t(y * image.width + x)] = image.GetPixel(x, y).a > 0.5f;
  return mask;
}

// Two cars differ when their outlines do or when the parts in their own colours do.
TEST(CarDesignsTest, EveryCarLooksDifferentFromEveryOther) {
  ModelPicture painter;
  std::vector<Image> pictures;
  for (const CarDesign& d : CarDesigns::All()) {
    Image image;
    // The same angle and colour for each car, so that differences come from the design. Pictures
    // keep the order of All(), which lets the index find the name later.
    painter.Draw(*CarDesigns::ModelOf(d.name), 30, Color::White(), kSize, image);
    pictures.push_back(image);
  }
  ASSERT_GE(pictures.size(), 24u);
  if (const char* sheet = std::getenv("VANTREL_CAR_SHEET")) {  // a contact sheet to look at
    // Six pictures per row, with the row count rounded up: 24 cars take 4 rows, 25 take 5.
    Image all(kSize * 6, kSize * int((pictures.size() + 5) / 6), {0.5f, 0.6f, 0.7f, 1});
    for (size_t i = 0; i < pictures.size(); ++i)
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          if (pictures[i].GetPixel(x, y).a > 0)
            all.SetPixel(int(i % 6) * kSize + x, int(i / 6) * kSize + y, pictures[i].GetPixel(x, y));
    all.SavePng(sheet);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::vector<bool> a = Silhouette(pictures[i]);
    int filled = 0;
    for (bool b : a) filled += b;
    EXPECT_GT(filled, kSize * kSize / 8) << CarDesigns::All()[i].name << " is hardly drawn";
    // Starting at i + 1 compares each pair once and no car with itself.
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      int differ = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const Color p = pictures[i].GetPixel(x, y), q = pictures[j].GetPixel(x, y);
          // The comparison binds before +=, so a pixel adds 1 when its summed channel differences
          // exceed 0.3: two channels off by 0.2 count, two off by 0.1 do not. Alpha is in the sum,
          // so outline changes count too.
          differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 0.3f;
        }
      // 4096 / 40 is 102 in whole numbers, so at least 103 pixels must differ.
      EXPECT_GT(differ, kSize * kSize / 40) << CarDesigns::All()[i].name << " and " << CarDesigns::All()[j].name;
    }
  }
}

TEST(CarDesignsTest, APictureTurnsWithItsCar) {
  ModelPicture painter;
  Image front, side;
  painter.Draw(*CarDesigns::ModelOf("car_van"), 0, Color::White(), kSize, front);
  painter.Draw(*CarDesigns::ModelOf("car_van"), 90, Color::White(), kSize, side);
  int wideFront = 0, wideSide = 0;  // a van is longer than wide: its side view is wider
  // Width is the number of columns holding at least one pixel that is not fully transparent.
  for (int x = 0; x < kSize; ++x) {
    bool f = false, s = false;
    for (int y = 0; y < kSize; ++y) {
      f = f || front.GetPixel(x, y).a > 0;
      s = s || side.GetPixel(x, y).a > 0;
    }
    wideFront += f;
    wideSide += s;
  }
  EXPECT_GT(wideSide, wideFront + 8);
  // An unknown name yields null, so the dereferences above rely on names in the catalogue.
  EXPECT_EQ(CarDesigns::ModelOf("car_nothing"), nullptr);
}
}  // namespace
