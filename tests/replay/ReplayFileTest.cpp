// The replay file: every field comes back as written; damaged, truncated, foreign and
// other-build files are refused with a message naming what is wrong.
#include <gtest/gtest.h>

#include <cstring>

#include "bots/BotRoster.h"
#include "platform/core/Content.h"
#include "replay/BuildIdentity.h"
#include "replay/ReplayFile.h"

namespace {
// Frames as the window makes them: clocks read on the millisecond grid, each frame stepping
// the time the clocks moved (16 or 17 ms at 60 frames a second, now and then a late frame),
// the calendar clock a millisecond off now and then, a stall stepped as 0.1 s, and the clocks
// set back once (the player changed the device's clock).
void AddWindowFrames(Replay& r, int count, uint32_t seed) {
  uint32_t rng = seed;
  auto next = [&rng] { return rng = rng * 1664525u + 1013904223u; };
  int64_t ms = 7200123, wall = r.startWallMs + 100000;
  for (int n = 0; n < count; ++n) {
    int64_t step = 16 + int64_t(next() % 3 == 0);
    if (next() % 50 == 0) step += 9;
    if (n == count / 2) step = 1500;
    ms += step;
    wall += step + int64_t(next() % 7 == 0) - int64_t(next() % 11 == 0) - (n == count / 3 ? 60000 : 0);
    ReplayFrame fr;
    fr.dt = n == count / 2 ? 0.1f : float(double(step) / 1000.0);
    fr.axisX = n % 40 < 20 ? 256 : -90;
    fr.clockSet = true;
    fr.monotonic = double(ms) / 1000.0;
    fr.wallMs = wall;
    r.frames.push_back(fr);
  }
}

Replay Sample() {
  Replay r;
  r.buildId = std::string(BuildIdentity::buildId());
  r.contentDigest = std::string(BuildIdentity::contentDigest());
  r.seed = 0xFEEDFACECAFEBEEFull;
  r.frameTime = 1.0f / 60.0f;
  r.seconds = 300;
  r.environment = "desert";
  r.map = "canyon";
  r.autopilot = true;
  r.home = false;
  r.startMonotonic = 1234.5678;
  r.startWallMs = 1798000000123;
  r.difficulty = 7;
  r.skins = {"car_default", "trail_blue"};
  ReplayPreference i{"DIFF_LEVEL", ReplayPreference::Type::Int, -7, 0, ""};
  ReplayPreference f{"PLAYER_PREFS_BEST_SCORE", ReplayPreference::Type::Float, 0, 12.25f, ""};
  ReplayPreference t{"name", ReplayPreference::Type::Text, 0, 0, "Zo\xC3\xAB"};
  ReplayPreference a{"never", ReplayPreference::Type::Absent, 0, 0, ""};
  r.prefs = {i, f, t, a};
  r.files = {{"botData", true, std::string("a\0b", 3)}, {"settings.json", false, ""}};
  // Fixed steps, turns, held axes, a clock jump, a changed step, a long idle run (> 128).
  for (int n = 0; n < 400; ++n) {
    ReplayFrame fr;
    fr.dt = n < 200 ? 1.0f / 60.0f : 0.0213f;
    fr.axisX = n < 50 ? n * 3 : (n < 300 ? -1024 : 1 << 30);
    fr.axisY = n % 7 == 0 ? -(1 << 30) : 512;
    if (n == 77) {
      fr.clockSet = true;
      fr.monotonic = 9999.125;
      fr.wallMs = -5;
    }
    r.frames.push_back(fr);
  }
  AddWindowFrames(r, 600, 3);
  r.window = true;
  r.actions = {{0, ReplayAction::Kind::StartMatch, 0}, {120, ReplayAction::Kind::Revive, -3},
               {900, ReplayAction::Kind::DeclineRevive, 0}};
  r.checkpoints = {{0, 1}, {59, 0xFFFFFFFFFFFFFFFFull}, {399, 42}};
  r.summary = "{\"captures\":3}";
  return r;
}

bool SameFrames(const std::vector<ReplayFrame>& a, const std::vector<ReplayFrame>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i].dt, &b[i].dt, 4) || a[i].axisX != b[i].axisX || a[i].axisY != b[i].axisY ||
        a[i].clockSet != b[i].clockSet)
      return false;
    if (a[i].clockSet && (a[i].monotonic != b[i].monotonic || a[i].wallMs != b[i].wallMs)) return false;
  }
  return true;
}

TEST(ReplayFileTest, EveryFieldComesBack) {
  const Replay in = Sample();
  std::string error;
  const std::optional<Replay> out = ReplayFile::Decode(ReplayFile::Encode(in), error);
  ASSERT_TRUE(out) << error;
  EXPECT_EQ(out->buildId, in.buildId);
  EXPECT_EQ(out->contentDigest, in.contentDigest);
  EXPECT_EQ(out->seed, in.seed);
  EXPECT_EQ(out->frameTime, in.frameTime);
  EXPECT_EQ(out->seconds, in.seconds);
  EXPECT_EQ(out->environment, in.environment);
  EXPECT_EQ(out->map, in.map);
  EXPECT_EQ(out->autopilot, in.autopilot);
  EXPECT_EQ(out->home, in.home);
  EXPECT_EQ(out->window, in.window);
  EXPECT_EQ(out->startMonotonic, in.startMonotonic);
  EXPECT_EQ(out->startWallMs, in.startWallMs);
  EXPECT_EQ(out->difficulty, in.difficulty);
  EXPECT_EQ(out->skins, in.skins);
  ASSERT_EQ(out->prefs.size(), in.prefs.size());
  for (size_t i = 0; i < in.prefs.size(); ++i) {
    EXPECT_EQ(out->prefs[i].key, in.prefs[i].key);
    EXPECT_EQ(out->prefs[i].type, in.prefs[i].type);
    EXPECT_EQ(out->prefs[i].intValue, in.prefs[i].intValue);
    EXPECT_EQ(out->prefs[i].floatValue, in.prefs[i].floatValue);
    EXPECT_EQ(out->prefs[i].text, in.prefs[i].text);
  }
  ASSERT_EQ(out->files.size(), 2u);
  EXPECT_EQ(out->files[0].bytes, in.files[0].bytes);
  EXPECT_TRUE(out->files[0].present);
  EXPECT_FALSE(out->files[1].present);
  EXPECT_TRUE(SameFrames(out->frames, in.frames));
  ASSERT_EQ(out->actions.size(), 3u);
  EXPECT_EQ(out->actions[2].kind, ReplayAction::Kind::DeclineRevive);
  EXPECT_EQ(out->actions[1].frame, 120u);
  EXPECT_EQ(out->actions[1].kind, ReplayAction::Kind::Revive);
  EXPECT_EQ(out->actions[1].value, -3);
  ASSERT_EQ(out->checkpoints.size(), 3u);
  EXPECT_EQ(out->checkpoints[1].frame, 59u);
  EXPECT_EQ(out->checkpoints[1].outlineHash, 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(out->summary, in.summary);
  EXPECT_EQ(ReplayFile::IdentityMismatch(*out), "");
}

// Five minutes of window frames (times and clocks varying every frame, the stick turning
// every few frames) stay small: a few bytes a frame before packing.
TEST(ReplayFileTest, WindowFramesAreCodedAgainstThePreviousFrame) {
  Replay r = Sample();
  r.frames.clear();
  AddWindowFrames(r, 5 * 60 * 60, 11);
  for (size_t n = 0; n < r.frames.size(); ++n)
    if (n % 9 == 0) r.frames[n].axisY = int32_t(n % 512) - 256;
  std::string error;
  const std::string file = ReplayFile::Encode(r);
  const std::optional<Replay> out = ReplayFile::Decode(file, error);
  ASSERT_TRUE(out) << error;
  EXPECT_TRUE(SameFrames(out->frames, r.frames));
  EXPECT_LT(file.size(), 24u * 1024) << "18000 window frames";
}

TEST(ReplayFileTest, DamagedFilesAreRefusedSayingWhy) {
  const std::string good = ReplayFile::Encode(Sample());
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  std::string newer = good;
  newer[8] = 9;
  std::string older = good;  // frame times and clocks stored whole
  older[8] = 1;
  std::string longer = good + "x";
  std::string wrongLength = good;
  wrongLength[10] ^= 1;  // the length in the header
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a replay file"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a replay file"},
      {"text", "seed=1\nframes=3\n", "not a replay file"},
      {"only the mark", good.substr(0, 8), "truncated"},
      {"cut in the header", good.substr(0, 15), "truncated"},
      {"cut in half", good.substr(0, good.size() / 2), "truncated"},
      {"last byte missing", good.substr(0, good.size() - 1), "truncated"},
      {"a byte flipped", flipped, "checksum"},
      {"a byte added", longer, "damaged"},
      {"length changed", wrongLength, ""},
      {"a later version", newer, "version 9"},
      {"the first version", older, "replay format version 1; this build reads version 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ReplayFileTest, DamagedSectionsAreRefusedSayingWhy) {
  // Past the checksum: sections as a later damage (or a faulty writer) could leave them.
  Replay r = Sample();
  const std::string file = ReplayFile::Encode(r);
  std::string error;
  // Frames whose count says more than are there.
  std::string body;
  {
    // Rebuild a body by hand: identity, run, then a frame section claiming 5 frames with 1.
    std::string b;
    auto var = [&b](uint64_t v) { while (v >= 0x80) { b.push_back(char(v | 0x80)); v >>= 7; } b.push_back(char(v)); };
    auto section = [&](uint8_t tag, const std::string& payload) { b.push_back(char(tag)); var(payload.size()); b += payload; };
    section(5, std::string("\x05\x01\x00\x00\x80\x3f", 6));
    b.push_back(0);
    body = b;
  }
  EXPECT_FALSE(ReplayFile::DecodeBody(body, error));
  EXPECT_NE(error.find("frames"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(ReplayFile::DecodeBody(std::string("\x01\x00\x00", 3), error));  // identity cut, no end mark
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(ReplayFile::DecodeBody(std::string("\x00", 1), error));  // nothing but the end mark
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(file.empty());
}

TEST(ReplayFileTest, AnotherBuildIsNamedWhenRefused) {
  struct Case {
    bool otherBuild, otherContent;
    std::vector<const char*> says;
  } cases[] = {
      {true, false, {"build 0123456789abcdef", "this is build"}},
      {false, true, {"content", "deadbeef0000"}},
      {true, true, {"build 0123456789abcdef", "content"}},
  };
  for (const Case& c : cases) {
    Replay r = Sample();
    if (c.otherBuild) r.buildId = "0123456789abcdef";
    if (c.otherContent) r.contentDigest = "deadbeef0000" + std::string(52, '1');
    const std::string differs = ReplayFile::IdentityMismatch(r);
    for (const char* s : c.says) EXPECT_NE(differs.find(s), std::string::npos) << differs;
    if (!c.otherBuild) {
      EXPECT_EQ(differs.find("build "), std::string::npos) << differs;
    }
  }
}
// The stored bot records come back byte for byte, coded as records when they read as the
// roster writes them (then smaller: a little for the shipped 3-decimal ones, about half for
// the full-precision outlines a game over writes), kept as text otherwise.
TEST(ReplayFileTest, BotRecordsComeBackAsTheyWere) {
  const std::string shipped = BotRoster::FormatBotData(BotRoster::ParseBotData(*ContentFile("defaultBotData.txt")));
  struct Case {
    const char* what;
    std::string text;
    bool coded;
  } cases[] = {
      {"as the roster writes them", shipped, true},
      {"a repeated point the reader drops", "1;0,0;0,0#0,0#1,0#0,1", false},
      {"not records at all", std::string("a\0b", 3), false},
      {"a record with text after it", shipped + "$x", false},
  };
  for (const Case& c : cases) {
    Replay r = Sample();
    r.files = {{"botData", true, c.text}};
    Replay asText = r;
    asText.files[0].name = "botDaty";  // never coded; as long a name, so the sizes compare
    std::string error;
    const std::string file = ReplayFile::Encode(r);
    const std::optional<Replay> out = ReplayFile::Decode(file, error);
    ASSERT_TRUE(out) << c.what << ": " << error;
    ASSERT_EQ(out->files.size(), 1u);
    EXPECT_EQ(out->files[0].bytes, c.text) << c.what;
    const size_t textSize = ReplayFile::Encode(asText).size();
    if (c.coded) EXPECT_LT(file.size(), textSize) << c.what << ": coded " << file.size() << ", as text " << textSize;
    else EXPECT_LE(file.size(), textSize + 2) << c.what;
  }
}
}  // namespace
