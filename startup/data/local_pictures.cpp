#include "startup/data/local_pictures.h"

#include <vector>

#include "platform/net/http.h"

namespace localpics {

namespace {

// Local reads finish at once; the cap only guards against a stuck transfer thread.
constexpr double kWaitSeconds = 10.0;

struct Pending {
  plat::net::HttpRequest request;
  plat::Handle<plat::Texture2D> tex;
  std::function<void(bool)> done;
};

int depth = 0;
std::vector<Pending> pending;

bool finish(Pending& p) {
  if (!p.request.wait(kWaitSeconds) || p.request.hasError() || !p.tex) return false;
  return p.request.loadInto(*p.tex);
}

}  // namespace

std::string fileUrl(const std::string& path) { return "file:///" + path; }

bool loadInto(const std::string& url, plat::Texture2D& tex) {
  plat::net::HttpRequest req = plat::net::HttpRequest::getImage(url);
  if (!req.wait(kWaitSeconds) || req.hasError()) return false;
  return req.loadInto(tex);
}

void load(const std::string& url, plat::Handle<plat::Texture2D> tex, std::function<void(bool)> done) {
  Pending p{plat::net::HttpRequest::getImage(url), std::move(tex), std::move(done)};
  if (depth > 0) {
    pending.push_back(std::move(p));
    return;
  }
  bool ok = finish(p);
  if (p.done) p.done(ok);
}

Batch::Batch() { ++depth; }

Batch::~Batch() {
  if (--depth > 0) return;
  std::vector<Pending> loads;
  loads.swap(pending);
  for (Pending& p : loads) {
    bool ok = finish(p);
    if (p.done) p.done(ok);
  }
}

}  // namespace localpics
