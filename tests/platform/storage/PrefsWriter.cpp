// vantrel_prefs_writer DB PREFIX: opens the preference store at DB and stores step after step
// (see PrefsWriter.h), writing "i\n" to standard output after the writes of step i returned.
// It stops by itself after a bound, but the durability test kills it long before.
#include "platform/storage/PrefsWriter.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/storage/PlayerPrefs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantrel_prefs_writer DB PREFIX\n");
    return 2;
  }
  auto store = OpenSqlitePreferenceStore(argv[1]);
  if (!store) return 1;
  const std::string prefix = argv[2];
  for (int i = 0; i < 200000; ++i) {
    const std::string key = PrefsWriter::Key(prefix, i);
    switch (PrefsWriter::Kind(i)) {
      case 0: store->SetInt(key, PrefsWriter::IntValue(i)); break;
      case 1: store->SetFloat(key, PrefsWriter::FloatValue(i)); break;
      default: store->SetString(key, PrefsWriter::TextValue(i)); break;
    }
    store->SetInt(PrefsWriter::CounterKey(prefix), i);
    // Unbuffered, so an acknowledgement is in the pipe the moment it is made.
    const std::string ack = std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) != ssize_t(ack.size())) return 1;
  }
  return 0;
}
