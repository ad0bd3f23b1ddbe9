#include "startup/local_pictures.h"

#include "platform/net/http.h"

namespace localpics {

namespace {
// Local reads finish at once; the cap only guards against a stuck transfer thread.
constexpr double kWaitSeconds = 10.0;
}  // namespace

std::string fileUrl(const std::string& path) { return "file:///" + path; }

bool loadInto(const std::string& url, plat::Texture2D& tex) {
  plat::net::HttpRequest req = plat::net::HttpRequest::getImage(url);
  if (!req.wait(kWaitSeconds) || req.hasError()) return false;
  return req.loadInto(tex);
}

}  // namespace localpics
