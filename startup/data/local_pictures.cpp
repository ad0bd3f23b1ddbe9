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
  picturelimits::Use use;
  std::function<void(bool)> done;
};

int depth = 0;
std::vector<Pending> pending;

// The picture into the texture once it is read; a picture read but refused is noted.
bool fill(plat::net::HttpRequest request, plat::Texture2D& tex, picturelimits::Use use) {
  if (!request.wait(kWaitSeconds) || request.hasError()) return false;
  if (request.loadInto(tex)) return true;
  picturelimits::noteRefused(use);
  return false;
}

bool finish(Pending& p) { return p.tex && fill(p.request, *p.tex, p.use); }

}  // namespace

std::string fileUrl(const std::string& path) { return "file:///" + path; }

bool loadInto(const std::string& url, plat::Texture2D& tex, picturelimits::Use use) {
  return fill(plat::net::HttpRequest::getImage(url, picturelimits::limitOf(use)), tex, use);
}

void load(const std::string& url, plat::Handle<plat::Texture2D> tex, picturelimits::Use use,
          std::function<void(bool)> done) {
  Pending p{plat::net::HttpRequest::getImage(url, picturelimits::limitOf(use)), std::move(tex), use,
            std::move(done)};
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
