// PNG files in and out: screenshots written, icons read; bad files fall back with a log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/storage/AppData.h"

// Writes small images as PNG and reads them back through the file and texture loaders, then checks
// failing paths and the app's data folder. The log sink and data folder are process-wide settings,
// so a test that replaces the sink puts the default back before it ends. Files are made under the
// test temp folder and removed afterwards.
TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  Image image(5, 3, {0, 0, 0, 1});
  image.SetPixel(0, 0, {1, 0, 0, 1});
  // Opposite corners of a non-square image are marked, so a flip or swapped sides would show; the
  // partial alpha also tests that colour is stored apart from it.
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
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(garbage) << "not a png at all";
  Image out;
  EXPECT_FALSE(Image::LoadFile(garbage, out));
  EXPECT_FALSE(Texture::Load(::testing::TempDir() + "vantrel_missing.png"));
  EXPECT_FALSE(Image().SavePng(::testing::TempDir() + "vantrel_empty.png"));
  EXPECT_FALSE(Image(2, 2).SavePng(::testing::TempDir() + "no_such_folder/x.png"));
  // The sink refers to the local list, so it is removed before the ASSERT below can leave the test
  // early.
  Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines)
    EXPECT_TRUE(line.starts_with("RENDER: ") || line.starts_with("STORAGE: ")) << line;
  EXPECT_TRUE(out.empty());
  std::remove(garbage.c_str());
}

TEST(ImageTest, GamePngsGoIntoTheDataFolderOnly) {
  const std::string folder = ::testing::TempDir() + "vantrel_image_data";
  // Leftovers from an earlier run would upset the file count at the end.
  std::filesystem::remove_all(folder);
  AppData::SetFolder(folder);
  Image image(4, 2, {0, 1, 0, 1});
  ASSERT_TRUE(image.SavePngToDataFolder("shots/share.png"));
  std::string encoded;
  ASSERT_TRUE(image.EncodePng(encoded));
  EXPECT_EQ(AppData::ReadBytes("shots/share.png"), encoded);
  // The refusal is expected to log, so its message is swallowed here.
  Log::SetSink([](LogLevel, std::string_view, std::string_view) {});
  EXPECT_FALSE(image.SavePngToDataFolder("../escaped.png"));
  Log::SetSink(nullptr);
  EXPECT_FALSE(std::filesystem::exists(::testing::TempDir() + "escaped.png"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "/shots"), {}), 1)
      << "no temporary file left beside it";
  std::filesystem::remove_all(folder);
}
