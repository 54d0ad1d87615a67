// Every stored corpus and crasher file of tests/fuzz/ fed once more to its fuzz entry, as an
// ordinary test: an input that once crashed, hung or broke a check stays fixed. Crashers named
// in known-crashers.txt are skipped with their reason until the code they hit is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzTargets.h"

namespace fs = std::filesystem;

// Stays outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup, which
// searches the global namespace where FuzzTarget is declared.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {
const fs::path kFuzzDir = VANTREL_FUZZ_DIR;

// Binary mode keeps the bytes exactly as stored; a file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

int Feed(const FuzzTarget& target, const std::string& bytes) {
  return target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A folder that does not exist gives an empty list, since the error code keeps the iterator's
// constructor from throwing. Sorting is needed because directory order is unspecified.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// "Target/file" -> reason, from known-crashers.txt ("Target/file  reason", '#' comments).
std::map<std::string, std::string> KnownCrashers() {
  std::map<std::string, std::string> known;
  std::ifstream list(kFuzzDir / "known-crashers.txt");
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    // For "Json/a.txt  hangs" the name ends at 10 and the reason starts at 12, giving
    // known["Json/a.txt"] = "hangs". A name alone, or one followed only by blanks, gets an empty
    // reason; a name listed twice keeps its last one.
    const size_t space = line.find_first_of(" \t");
    const std::string name = line.substr(0, space);
    const size_t reason = space == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", space);
    known[name] = reason == std::string::npos ? "" : line.substr(reason);
  }
  return known;
}

struct Crasher {
  const FuzzTarget* target;
  fs::path file;
  // Must match the spelling used in known-crashers.txt, as the lookup there is by exact text.
  std::string key() const { return std::string(target->name) + "/" + file.filename().string(); }
};

std::vector<Crasher> AllCrashers() {
  std::vector<Crasher> all;
  // The reference binds to the static table, not to a copy, so &t outlives this loop.
  for (const FuzzTarget& t : FuzzTargets())
    for (const fs::path& file : FilesIn(kFuzzDir / "crashers" / std::string(t.name))) all.push_back({&t, file});
  return all;
}

// GoogleTest accepts only letters, digits and underscores here: "Json/a-b" becomes "Json_a_b".
// Files of one target that differ only in punctuation would collide, and duplicate test names are
// refused.
std::string TestName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

class ReplayCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(ReplayCorpus, EveryStoredInputRunsThrough) {
  const FuzzTarget& target = GetParam();
  const std::vector<fs::path> files = FilesIn(kFuzzDir / "corpus" / std::string(target.name));
  // Without this, a missing or empty corpus folder would pass with nothing stored being fed.
  ASSERT_FALSE(files.empty()) << "no seed corpus for " << target.name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    EXPECT_EQ(Feed(target, ReadBytes(file)), 0);
  }
  EXPECT_EQ(Feed(target, ""), 0) << "no input at all";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayCorpus, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

void PrintTo(const Crasher& c, std::ostream* out) { *out << c.key(); }

class ReplayCrasher : public ::testing::TestWithParam<Crasher> {};

TEST_P(ReplayCrasher, NoLongerCrashes) {
  const Crasher& c = GetParam();
  const auto known = KnownCrashers();
  // The skip has to come before the feed: a broken check aborts the whole process, so the
  // remaining tests would not run.
  if (const auto it = known.find(c.key()); it != known.end())
    GTEST_SKIP() << "known crasher, not fixed yet: " << c.key() << " (" << it->second << ")";
  EXPECT_EQ(Feed(*c.target, ReadBytes(c.file)), 0);
}

// With no stored crashers the suite has no parameters, which GoogleTest would otherwise report as
// a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayCrasher);
INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayCrasher, ::testing::ValuesIn(AllCrashers()),
                         [](const auto& info) { return TestName(info.param.key()); });

// Catches entries left behind when a crasher is renamed or deleted.
TEST(ReplayList, EveryKnownCrasherIsAStoredFile) {
  for (const auto& [name, reason] : KnownCrashers())
    EXPECT_TRUE(fs::is_regular_file(kFuzzDir / "crashers" / name)) << name << " is listed but not stored";
}

// The tests above start from the table, so a misnamed folder would otherwise go unfed unnoticed. A
// stray file directly under either folder fails too.
TEST(ReplayList, EveryStoredFolderBelongsToATarget) {
  for (const char* kind : {"corpus", "crashers"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kFuzzDir / kind, ec)) {
      const std::string name = entry.path().filename().string();
      const auto targets = FuzzTargets();
      EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const FuzzTarget& t) { return t.name == name; }))
          << kind << "/" << name << " has no fuzz target";
    }
  }
}
}  // namespace
