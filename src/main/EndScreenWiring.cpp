/*
 * Connects the end screen's replay hooks to the replay store and to a launcher kept for the whole
 * process, and can open a replay in a second process of this program. The launcher has to be set
 * before the hub is wired.
 */
#include "main/EndScreenWiring.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"
#include "replay/ReplayStore.h"
#include "ui/UIManager.h"

extern char** environ;

namespace {
std::function<void(const std::string&)>& Launcher() {
  static std::function<void(const std::string&)> launcher;
  return launcher;
}
}  // namespace

namespace EndScreenWiring {
void WireEndScreen(UIManager& hub) {
  hub.latestReplay = [] { return ReplayStore::LatestName(); };
  hub.replayKept = [](const std::string& name) {
    const std::vector<std::string> names = ReplayStore::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Takes the launcher held at this moment; with none set, the hook is empty.
  hub.watchReplay = Launcher();
}

void SetReplayLauncher(std::function<void(const std::string&)> launcher) { Launcher() = std::move(launcher); }

void LaunchReplayWindow(const std::string& replayName) {
  // This program again, given the file as one argument: no shell reads the name.
  const std::string path = ReplayStore::PathOf(replayName);
  // The /proc path selects the running binary; argv[0] is just the name passed to it.
  std::string self = "/proc/self/exe", program = "vantrel", flag = "--replay";
  char* argv[] = {program.data(), flag.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  if (const int error = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    Log::Error("replay", "the replay window could not be opened (error " + std::to_string(error) + ")");
    return;
  }
  Log::Info("replay", "watching " + path);
  // Waiting on a separate thread keeps the caller from blocking and the exited child from staying
  // a zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();  // reaped when it closes
}
}  // namespace EndScreenWiring
