#include "platform/native/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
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
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  std::string scheme = net::urlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

OpenResult openUrl(const std::string& url, const std::string& via) {
  if (!isOpenableUrl(url)) return OpenResult::Refused;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    gOpened.push_back({url, via});
  }
  if (!nativeSettings().launchExternal) return OpenResult::Recorded;
  return spawnDetached({"xdg-open", url}) ? OpenResult::Opened : OpenResult::Failed;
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
