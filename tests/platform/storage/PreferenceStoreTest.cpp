// The contract every PreferenceStore keeps, run against the memory store and the SQLite one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"

namespace {
// Runs the same tests once for each entry of kKinds, so both stores are held to identical
// behaviour. The fixture calls the entry's make function in SetUp, and the tests then use the
// PreferenceStore interface alone. Another kind of store is covered by adding an entry to the
// table.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> make;
};

const StoreKind kKinds[] = {
    {"Memory", [](const TempFolder&) { return MakeMemoryPreferenceStore(); }},
    {"Sqlite", [](const TempFolder& folder) { return OpenSqlitePreferenceStore(folder / "prefs.db"); }},
};

class PreferenceStoreTest : public testing::TestWithParam<StoreKind> {
protected:
  void SetUp() override {
    store = GetParam().make(folder);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the store
    // without a null check.
    ASSERT_NE(store, nullptr);
  }
  // Declared before the store, so it is destroyed after it and the database is closed before the
  // folder object goes.
  TempFolder folder;
  std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreTest, IntRoundTrips) {
  for (int value : {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    store->SetInt("PLAYER_PREFS_BEST_SCORE", value);
    // Starts at 7, which is not among the tested values, so a getter that returns true without
    // writing is caught.
    int out = 7;
    ASSERT_TRUE(store->GetInt("PLAYER_PREFS_BEST_SCORE", out));
    EXPECT_EQ(out, value);
  }
}

TEST_P(PreferenceStoreTest, FloatRoundTripsBitForBit) {
  for (float value : {0.0f, -0.0f, 0.1f, -3.5f, 1e-38f, std::numeric_limits<float>::denorm_min(),
                      std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
    store->SetFloat("volume", value);
    float out = 7;
    ASSERT_TRUE(store->GetFloat("volume", out));
    // The sign is compared separately because -0.0f equals 0.0f. NaN is tested after the loop
    // because it does not equal itself.
    EXPECT_EQ(std::signbit(out), std::signbit(value));
    EXPECT_EQ(out, value);
  }
  store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  float out = 7;
  ASSERT_TRUE(store->GetFloat("volume", out));
  EXPECT_TRUE(std::isnan(out));
}

TEST_P(PreferenceStoreTest, StringRoundTrips) {
  // The explicit length 10 counts the nul inside the text; without it the string would end after
  // three characters. The SQL fragment must come back as plain text.
  const std::string values[] = {"", "Vantrel", "0,0,0,0,0,0,0", "it's \"quoted\"; DROP TABLE prefs; --",
                                "Zoë 東京 🚗", std::string("nul\0inside", 10), std::string(100000, 'x')};
  for (const std::string& value : values) {
    store->SetString("name", value);
    std::string out = "unset";
    ASSERT_TRUE(store->GetString("name", out));
    EXPECT_EQ(out, value);
  }
}

// The keys differ by case, by a trailing space or by being empty. All rows are written before the
// first is read, so keys that were merged would show: if case were ignored, quest_1 would return 2
// instead of 1.
TEST_P(PreferenceStoreTest, KeysAreExactText) {
  const std::pair<std::string, int> rows[] = {
      {"quest_1", 1}, {"QUEST_1", 2}, {"quest_1 ", 3}, {"'; DELETE FROM prefs; --", 4}, {"", 5}};
  for (const auto& [key, value] : rows) store->SetInt(key, value);
  for (const auto& [key, value] : rows) {
    int out = 0;
    EXPECT_TRUE(store->GetInt(key, out)) << "key '" << key << "'";
    EXPECT_EQ(out, value) << "key '" << key << "'";
  }
}

// The text "3" looks like a number, yet numeric reads must fail and leave the caller's variable
// alone. The same holds between int and float.
TEST_P(PreferenceStoreTest, ReadWithAnotherTypeKeepsTheDefault) {
  store->SetString("DIFF_LEVEL", "3");
  int i = -1;
  float f = -1;
  EXPECT_FALSE(store->GetInt("DIFF_LEVEL", i));
  EXPECT_FALSE(store->GetFloat("DIFF_LEVEL", f));
  EXPECT_EQ(i, -1);
  EXPECT_EQ(f, -1);

  store->SetInt("coins", 5);
  std::string s = "default";
  EXPECT_FALSE(store->GetString("coins", s));
  EXPECT_FALSE(store->GetFloat("coins", f));
  EXPECT_EQ(s, "default");

  store->SetFloat("coins", 2.5f);  // a later write with another type replaces the row
  EXPECT_FALSE(store->GetInt("coins", i));
  ASSERT_TRUE(store->GetFloat("coins", f));
  EXPECT_EQ(f, 2.5f);
}

TEST_P(PreferenceStoreTest, MissingKeyKeepsTheDefault) {
  int i = 9;
  float f = 9;
  std::string s = "nine";
  EXPECT_FALSE(store->GetInt("missing", i));
  EXPECT_FALSE(store->GetFloat("missing", f));
  EXPECT_FALSE(store->GetString("missing", s));
  EXPECT_EQ(i, 9);
  EXPECT_EQ(f, 9);
  EXPECT_EQ(s, "nine");
}

TEST_P(PreferenceStoreTest, HasKeyAndDeleteKey) {
  EXPECT_FALSE(store->HasKey("UNLOCKED_SKIN_3"));
  store->SetInt("UNLOCKED_SKIN_3", 1);
  // An empty text is a stored value, so HasKey must still report the key.
  store->SetString("UNLOCKED_SKIN_4", "");
  EXPECT_TRUE(store->HasKey("UNLOCKED_SKIN_3"));
  EXPECT_TRUE(store->HasKey("UNLOCKED_SKIN_4"));
  store->DeleteKey("UNLOCKED_SKIN_3");
  EXPECT_FALSE(store->HasKey("UNLOCKED_SKIN_3"));
  EXPECT_TRUE(store->HasKey("UNLOCKED_SKIN_4"));
  store->DeleteKey("never-set");  // no-op
  int out = 0;
  EXPECT_FALSE(store->GetInt("UNLOCKED_SKIN_3", out));
}

TEST_P(PreferenceStoreTest, DeleteAllEmptiesTheStore) {
  store->SetInt("a", 1);
  store->SetFloat("b", 2);
  store->SetString("c", "3");
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("a", 4);  // still usable afterwards
  int out = 0;
  EXPECT_TRUE(store->GetInt("a", out));
  EXPECT_EQ(out, 4);
}

// The generator puts the kind into the test name, as in
// Stores/PreferenceStoreTest.IntRoundTrips/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<StoreKind>& info) { return info.param.name; });
}  // namespace
