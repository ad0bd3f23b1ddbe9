/*
 * Checks a URL, notes it in a list guarded by a mutex and, when launching is on, starts a child
 * process for it. A started child is collected by the watch loop or, if it outlives that, by a
 * detached thread. openUrl can therefore hold its caller for about the watch time.
 */
#include "platform/native/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/native/settings.h"
#include "platform/net/urls.h"

extern char** environ;

namespace plat::native {

namespace {
std::mutex gMutex;
std::vector<OpenedUrl> gOpened;
}  // namespace

bool isOpenableUrl(const std::string& url) {
  // The unsigned type matters: bytes of 0x80 and above, as in UTF-8, would be negative in a signed
  // char and count as control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  std::string scheme = net::urlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

namespace {

// Starts the program; 0 when it could not be started.
pid_t spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return 0;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns an error number rather than -1, and no child has pid 0, so 0 can stand
  // for failure.
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
  return pid;
}

void reapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv);
  if (pid == 0) return false;
  reapInBackground(pid);
  return true;
}

bool spawnWatched(const std::vector<std::string>& argv, double seconds) {
  const pid_t pid = spawn(argv);
  if (pid == 0) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // A child ended by a signal counts as failed too.
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0 && errno != EINTR) return true;  // not ours to wait for any more
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reapInBackground(pid);
  return true;
}

OpenResult openUrl(const std::string& url, const std::string& via) {
  if (!isOpenableUrl(url)) return OpenResult::Refused;
  {
    // Recorded before the launch, so a URL whose opener fails is listed too; the lock is dropped
    // before the wait.
    std::lock_guard<std::mutex> lock(gMutex);
    gOpened.push_back({url, via});
  }
  if (!nativeSettings().launchExternal) return OpenResult::Recorded;
  return spawnWatched({"xdg-open", url}, kOpenerWatchSeconds) ? OpenResult::Opened : OpenResult::Failed;
}

std::vector<OpenedUrl> openedUrls() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gOpened;
}

void clearOpenedUrls() {
  std::lock_guard<std::mutex> lock(gMutex);
  gOpened.clear();
}

}  // namespace plat::native
