#include "platform/services/DesktopUrlService.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/core/Log.h"

bool DesktopUrlService::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("URL", "refused to open '" + url + "': not an http or https address");
    return false;
  }
  Log::Info("URL", "opening " + url);
  // Everything the child needs is built before fork: between fork and exec only
  // async-signal-safe calls are allowed (the audio thread may hold the allocator's lock).
  char program[] = "xdg-open";
  std::string address = url;
  char* argv[] = {program, address.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    Log::Error("URL", "cannot start the browser");
    return false;
  }
  if (child == 0) {
    // The grandchild runs the browser opener; the child exits at once so it is reaped below
    // and no zombie is left behind when the opener finishes.
    if (fork() == 0) {
      execvp(program, argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
