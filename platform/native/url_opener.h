// Opening outside pages and apps: the browser, the store page, e-mail and telephone
// links. Only http, https, mailto and tel URLs are opened; anything else is refused.
// With launchExternal set (the desktop) the URL goes to `xdg-open` as one argument of
// an argument vector, never through a shell; otherwise (headless runs) it is only
// recorded. Opened and recorded URLs are both kept in openedUrls().
//
// Failed means no page could be shown: `xdg-open` could not be started, or it gave
// up within its first `kOpenerWatchSeconds` (no browser it could start). An opener
// still running then is taken as having opened the page.
#pragma once

#include <string>
#include <vector>

namespace plat::native {

enum class OpenResult { Opened, Recorded, Refused, Failed };

// How long openUrl waits to see whether the opener fails at once.
inline constexpr double kOpenerWatchSeconds = 0.5;

// True for an http, https, mailto or tel URL without control characters.
bool isOpenableUrl(const std::string& url);

// `via` tells who asked ("browser", "webview", "store", "intent").
OpenResult openUrl(const std::string& url, const std::string& via = "browser");

struct OpenedUrl {
  std::string url;
  std::string via;
};
std::vector<OpenedUrl> openedUrls();
void clearOpenedUrls();

// Runs a program with an argument vector (argv[0] is looked up in PATH), without a
// shell and without waiting for it; the child is reaped in the background. False
// when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);
// The same, then waits at most `seconds` for the program: false when it could not be
// started or ended with a non-zero status within that time; true when it ended with
// status 0 or is still running (it is then reaped in the background).
bool spawnWatched(const std::vector<std::string>& argv, double seconds);

}  // namespace plat::native
