// A write the store acknowledged survives a SIGKILL of the process at any moment.
//
// A writer process (vantrel_prefs_writer) stores step after step and acknowledges each step
// on a pipe once its Set calls returned. The test kills it with SIGKILL at a seeded moment,
// then checks the file with SQLite's integrity check and finds every acknowledged value in the
// reopened store. Several rounds share one file, so each also reopens after earlier kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsWriter.h"
#include "platform/storage/SqliteQuery.h"
#include "platform/storage/TempFolder.h"

namespace {
struct Writer {
  pid_t pid = -1;
  int acks = -1;  // read end of the pipe
};

Writer StartWriter(const std::string& db, const std::string& prefix) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(VANTREL_PREFS_WRITER, VANTREL_PREFS_WRITER, db.c_str(), prefix.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads acknowledgements ("i\n" lines) from `fd`; stops after `count` lines (or at the end of
// the pipe when count < 0). Returns the last step acknowledged, -1 for none.
int ReadAcks(int fd, int count, std::string& pending, int last) {
  char buffer[4096];
  int lines = 0;
  while (count < 0 || lines < count) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const int step = std::stoi(pending.substr(0, end));
      EXPECT_EQ(step, last + 1) << "acknowledgements come in order";
      last = step;
      ++lines;
    }
  }
  return last;
}

// Every step up to `last` of `prefix` is in the store with its value.
void ExpectSteps(PreferenceStore& store, const std::string& prefix, int last) {
  int missing = 0;
  for (int i = 0; i <= last && missing < 5; ++i) {
    const std::string key = PrefsWriter::Key(prefix, i);
    bool found = false;
    switch (PrefsWriter::Kind(i)) {
      case 0: {
        int value = 0;
        found = store.GetInt(key, value) && value == PrefsWriter::IntValue(i);
        break;
      }
      case 1: {
        float value = 0;
        found = store.GetFloat(key, value) && value == PrefsWriter::FloatValue(i);
        break;
      }
      default: {
        std::string value;
        found = store.GetString(key, value) && value == PrefsWriter::TextValue(i);
        break;
      }
    }
    if (!found) ++missing;
    EXPECT_TRUE(found) << "acknowledged key " << key << " lost or wrong";
  }
}

TEST(PreferenceStoreDurability, AcknowledgedWritesSurviveSigkill) {
  TempFolder folder;
  const std::string path = folder / "prefs.db";
  std::mt19937 rng(20260101);  // seeded: the same kill moments every run
  std::vector<int> lastOfRound;

  for (int round = 0; round < 6; ++round) {
    const std::string prefix = "r" + std::to_string(round);
    const int killAfterAcks = std::uniform_int_distribution<int>(1, 2500)(rng);
    const int extraMicroseconds = std::uniform_int_distribution<int>(0, 3000)(rng);
    SCOPED_TRACE("round " + std::to_string(round) + ": kill after " + std::to_string(killAfterAcks) +
                 " acknowledgements + " + std::to_string(extraMicroseconds) + " us");

    Writer writer = StartWriter(path, prefix);
    ASSERT_GT(writer.pid, 0);
    std::string pending;
    int last = ReadAcks(writer.acks, killAfterAcks, pending, -1);
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicroseconds));
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    // What the writer acknowledged before it died is still in the pipe.
    last = ReadAcks(writer.acks, -1, pending, last);
    close(writer.acks);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended before the kill (status " << status << ")";
    ASSERT_GE(last, killAfterAcks - 1);
    lastOfRound.push_back(last);

    ASSERT_EQ(SqliteQuery(path, "PRAGMA integrity_check"), "ok");
    auto store = OpenSqlitePreferenceStore(path);
    ASSERT_NE(store, nullptr);
    ExpectSteps(*store, prefix, last);
    // The step in flight at the kill may have stored its counter without acknowledging it.
    int counter = -1;
    ASSERT_TRUE(store->GetInt(PrefsWriter::CounterKey(prefix), counter));
    EXPECT_TRUE(counter == last || counter == last + 1) << "counter " << counter << ", last ack " << last;
  }

  // Later rounds and their kills took nothing from earlier ones, and nothing was set aside.
  auto store = OpenSqlitePreferenceStore(path);
  ASSERT_NE(store, nullptr);
  for (int round = 0; round < int(lastOfRound.size()); ++round)
    ExpectSteps(*store, "r" + std::to_string(round), lastOfRound[round]);
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
}
}  // namespace
