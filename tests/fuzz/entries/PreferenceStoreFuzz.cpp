// The preference store's database file as found on disk (a damaged, truncated or foreign
// file included), opened the way the game opens it at start. Whatever the file held, the
// store that comes back answers reads and keeps what is written to it.
#include <filesystem>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"

int FuzzPreferenceStore(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string path = FuzzDataFolder() + "/prefs.db";
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
  }
  {
    std::unique_ptr<PreferenceStore> store = OpenSqlitePreferenceStore(path);
    FUZZ_CHECK(store != nullptr);
    int i = 0;
    float f = 0;
    std::string s;
    for (const char* key : {"coin", "level", "name", "volume", ""}) {
      (void)store->GetInt(key, i);
      (void)store->GetFloat(key, f);
      (void)store->GetString(key, s);
      (void)store->HasKey(key);
    }
    store->SetString("name", "Ada");
    store->SetInt("coin", 42);
    FUZZ_CHECK(store->GetString("name", s) && s == "Ada");
    FUZZ_CHECK(store->GetInt("coin", i) && i == 42);
    FUZZ_CHECK(!store->GetFloat("coin", f));
    store->DeleteKey("name");
    FUZZ_CHECK(!store->HasKey("name"));
  }
  {  // and it reads back after closing
    std::unique_ptr<PreferenceStore> store = OpenSqlitePreferenceStore(path);
    FUZZ_CHECK(store != nullptr);
    int i = 0;
    FUZZ_CHECK(store->GetInt("coin", i) && i == 42);
  }
  ClearFuzzDataFolder();
  return 0;
}
