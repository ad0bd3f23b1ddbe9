// The in-app web view in desktop form: the page opens in the system browser through
// the URL opener (recorded in headless runs); the view keeps its address and open
// state so the app's close and reload buttons work as on a phone.
#pragma once

#include <string>

namespace plat::native {

class WebView {
 public:
  static WebView& instance();
  // Opens `url` over the given screen rectangle (pixels). A URL the opener refuses
  // leaves the view closed and returns false.
  bool open(const std::string& url, int x, int y, int width, int height);
  bool reload();
  void close();
  bool isOpen() const { return open_; }
  const std::string& url() const { return url_; }

 private:
  std::string url_;
  bool open_ = false;
};

}  // namespace plat::native
