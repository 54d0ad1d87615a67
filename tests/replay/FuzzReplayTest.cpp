// The fuzz entry over its kept corpus and over damaged copies of a real replay: every input
// is decoded or refused, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FuzzTargets.h"
#include "replay/ReplayFile.h"

namespace {
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FuzzReplayTest, CorpusAndItsMutationsNeverCrash) {
  const std::filesystem::path corpus = REPLAY_CORPUS_DIR;
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) inputs.push_back(ReadAll(entry.path()));
  // Stops here on a near-empty folder, since the loops below would pass without trying anything.
  ASSERT_GE(inputs.size(), 3u);
  size_t decoded = 0;
  for (const std::string& in : inputs) {
    std::string error;
    if (ReplayFile::Decode(in, error)) ++decoded;
  }
  EXPECT_GE(decoded, 1u) << "the corpus should hold at least one valid replay";
  // The fixed seed repeats the same draws each run, but directory order is unspecified, so which
  // input gets which damage can differ between machines.
  std::mt19937 rng(42);
  for (const std::string& original : inputs) {
    FuzzReplay(reinterpret_cast<const uint8_t*>(original.data()), original.size());
    for (int i = 0; i < 300; ++i) {
      std::string m = original;
      const int kind = int(rng() % 3);
      // The mask is 1 to 255, never 0, so the byte always changes. The empty check also keeps the
      // remainder from dividing by zero.
      if (kind == 0 && !m.empty()) m[rng() % m.size()] ^= char(1 + rng() % 255);
      // The new length is below the old one: 10 bytes become 0 to 9.
      if (kind == 1 && !m.empty()) m.resize(rng() % m.size());
      if (kind == 2) m.insert(m.begin() + (m.empty() ? 0 : rng() % m.size()), char(rng()));
      FuzzReplay(reinterpret_cast<const uint8_t*>(m.data()), m.size());
    }
  }
}
}  // namespace
