// PNG files in and out: screenshots written, icons read; bad files fall back with a log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  Image image(5, 3, {0, 0, 0, 1});
  image.SetPixel(0, 0, {1, 0, 0, 1});
  image.SetPixel(4, 2, {0, 0.5f, 1, 0.25f});
  const std::string path = ::testing::TempDir() + "vantrel_image_test.png";
  ASSERT_TRUE(image.SavePng(path));
  auto texture = Texture::Load(path);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 5);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_EQ(texture->image().pixels, image.pixels) << "top row first, RGBA, no loss";
  std::remove(path.c_str());
}

TEST(ImageTest, UnreadableFilesFailWithALogLine) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view tag, std::string_view message) {
    lines.push_back(std::string(tag) + ": " + std::string(message));
  });
  const std::string garbage = ::testing::TempDir() + "vantrel_not_an_image.png";
  std::ofstream(garbage) << "not a png at all";
  Image out;
  EXPECT_FALSE(Image::LoadFile(garbage, out));
  EXPECT_FALSE(Texture::Load(::testing::TempDir() + "vantrel_missing.png"));
  EXPECT_FALSE(Image().SavePng(::testing::TempDir() + "vantrel_empty.png"));
  EXPECT_FALSE(Image(2, 2).SavePng(::testing::TempDir() + "no_such_folder/x.png"));
  Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("RENDER: ", 0), 0u) << line;
  EXPECT_TRUE(out.empty());
  std::remove(garbage.c_str());
}
