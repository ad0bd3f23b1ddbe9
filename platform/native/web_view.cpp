/*
 * Hands pages to openUrl and remembers the last address it accepted, so that reload, which works
 * only while the view is open, can ask for that address again.
 */
#include "platform/native/web_view.h"

#include "platform/native/url_opener.h"

namespace plat::native {

WebView& WebView::instance() {
  static WebView v;
  return v;
}

bool WebView::open(const std::string& url, int, int, int, int) {
  OpenResult r = openUrl(url, "webview");
  if (r == OpenResult::Refused || r == OpenResult::Failed) return false;
  url_ = url;
  open_ = true;
  return true;
}

bool WebView::reload() {
  if (!open_) return false;
  OpenResult r = openUrl(url_, "webview");
  return r == OpenResult::Opened || r == OpenResult::Recorded;
}

void WebView::close() { open_ = false; }

}  // namespace plat::native
