#include "tools/server/package_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/codec/numtext.h"
#include "tools/server/byte_range.h"
#include "tools/server/connections.h"
#include "tools/server/photo_service.h"
#include "tools/server/weather_forecast.h"

namespace tvserver {

namespace fs = std::filesystem;

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A request path that may be mapped onto the package folder: absolute, and without
// "." or ".." steps, hidden names, empty steps, backslashes or NUL bytes (the path
// arrives percent-decoded, so "%2e%2e" is caught here too).
bool safeRequestPath(const std::string& p) {
  if (p.empty() || p[0] != '/' || p.find('\0') != std::string::npos || p.find('\\') != std::string::npos) {
    return false;
  }
  size_t i = 1;
  while (i <= p.size()) {
    const size_t j = std::min(p.find('/', i), p.size());
    const std::string seg = p.substr(i, j - i);
    if (seg.empty() && j != p.size()) return false;
    if (!seg.empty() && seg[0] == '.') return false;
    i = j + 1;
  }
  return true;
}

bool allDigits(const std::string& s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Stalled answers hold a worker each, so keep plenty.
constexpr size_t kWorkers = 64;

PackageServer::PackageServer(Settings s)
    : s_(std::move(s)),
      http_(std::make_unique<ConnectionServer>(kWorkers, s_.requestSeconds)),
      comments_(s_.commentKey) {}

PackageServer::~PackageServer() = default;

bool PackageServer::start(std::string& error) {
  std::string dbError;
  // Without its database the comment service answers 500; everything else still runs.
  if (!comments_.open(s_.commentDatabase, dbError)) std::fprintf(stderr, "warning: %s\n", dbError.c_str());

  http_->set_read_timeout(10, 0);
  // Answers go out at once (no small-packet delay on kept-alive connections), and an
  // idle kept-alive connection does not hold up stopping the server for long.
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_timeout(1);
  http_->set_payload_max_length(64 * 1024);
  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
  http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });
  if (s_.port == 0) {
    port_ = http_->bind_to_any_port(s_.address);
    if (port_ <= 0) {
      error = "cannot listen on " + s_.address;
      return false;
    }
  } else {
    if (!http_->bind_to_port(s_.address, s_.port)) {
      error = "cannot listen on " + s_.address + ":" + std::to_string(s_.port);
      return false;
    }
    port_ = s_.port;
  }
  return true;
}

void PackageServer::run() {
  http_->listen_after_bind();
  http_->shutdown();
}

void PackageServer::stop() {
  stopping_ = true;
  http_->stop();
}

void PackageServer::handle(const httplib::Request& req, httplib::Response& res) {
  const Delivery how{s_.stallSeconds, &stopping_};
  // A server far away: the answer comes a round trip later.
  if (s_.answerDelayMs > 0 && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(s_.answerDelayMs));
  if (!safeRequestPath(req.path)) {
    deliver(Reply::text(403, "403 Forbidden\n"), Fault::None, how, res);
    return;
  }
  Fault fault = Fault::None;
  if (req.has_param("fault")) {
    const auto f = parseFault(req.get_param_value("fault"));
    if (!f) {
      deliver(Reply::text(400, "unknown fault\n"), Fault::None, how, res);
      return;
    }
    fault = *f;
  } else if (const auto it = s_.faults.find(req.path); it != s_.faults.end()) {
    fault = it->second;
  }
  // Faults that replace the answer need no route at all.
  if (fault == Fault::NotFound || fault == Fault::ServerError || fault == Fault::ErrorPage ||
      fault == Fault::StallHeader) {
    deliver(Reply(), fault, how, res);
    return;
  }
  const Reply reply = route(req);
  // A range of a plain whole answer (the Range header reaches the routes under
  // another name: connections.h).
  ByteRange range;
  if (fault == Fault::None && reply.status == 200 && !req.has_header("If-Range"))
    range = byteRange(req.get_header_value(kRangeHeader), reply.file.empty() ? reply.body.size() : reply.fileSize);
  deliver(reply, fault, how, res, range);
}

Reply PackageServer::route(const httplib::Request& req) {
  const std::string& p = req.path;
  if (startsWith(p, s_.commentsPath)) {
    const std::string script = p.substr(s_.commentsPath.size());
    return comments_.handle(script, [&](const std::string& name, std::string& value) {
      if (!req.has_param(name.c_str())) return false;
      value = req.get_param_value(name.c_str());
      return true;
    });
  }
  if (p == s_.weatherPath) return weather(req);
  if (p == s_.messagesPath) return fileUnder(s_.root, s_.messagesFile, "text/plain; charset=utf-8");
  for (const std::string& prefix : s_.tilePaths) {
    if (startsWith(p, prefix)) return tile(p.substr(prefix.size()));
  }
  if (startsWith(p, s_.photosPath)) return photo(p.substr(s_.photosPath.size()));
  if (startsWith(p, s_.basePath)) return dataFile(p.substr(s_.basePath.size()));
  return Reply::notFound();
}

Reply PackageServer::fileUnder(const fs::path& dir, const std::string& rel, const char* type) const {
  std::error_code ec;
  const fs::path target = dir / rel;
  if (rel.empty() || !fs::is_regular_file(target, ec)) return Reply::notFound();
  // A link inside the folder may still lead out of it.
  const fs::path real = fs::canonical(target, ec);
  const std::string root = s_.root + "/";
  if (ec || !startsWith(real.string(), root)) return Reply::text(403, "403 Forbidden\n");
  const uintmax_t size = fs::file_size(real, ec);
  if (ec) return Reply::notFound();
  return Reply::ofFile(real.string(), size, type);
}

// The current data folder as the check file names it: its last line that is not blank.
std::string PackageServer::currentFolder() const {
  std::ifstream in(fs::path(s_.root) / "current.txt");
  std::string line, last;
  while (std::getline(in, line)) {
    const size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos) continue;
    last = line.substr(a, line.find_last_not_of(" \t\r") - a + 1);
  }
  return last;
}

// Data files: "current.txt" and any file of the package by its path under the base
// path. The app asks for the version list and the data files below the current data
// folder ("FOLDER/crc.bin"); when the package keeps its files at the top instead of
// in such a folder, the folder step is dropped.
Reply PackageServer::dataFile(const std::string& rel) const {
  Reply r = fileUnder(s_.root, rel, "application/octet-stream");
  if (r.status != 404) return r;
  const size_t slash = rel.find('/');
  if (slash == std::string::npos || rel.find('/', slash + 1) != std::string::npos) return r;
  const std::string folder = currentFolder();
  if (folder.empty() || rel.substr(0, slash) != folder) return r;
  return fileUnder(s_.root, rel.substr(slash + 1), "application/octet-stream");
}

// "z/x/y.png" from the package's tile folder.
Reply PackageServer::tile(const std::string& rel) const {
  const size_t a = rel.find('/'), b = a == std::string::npos ? a : rel.find('/', a + 1);
  if (b == std::string::npos || rel.size() < b + 5 || rel.compare(rel.size() - 4, 4, ".png") != 0 ||
      !allDigits(rel.substr(0, a)) || !allDigits(rel.substr(a + 1, b - a - 1)) ||
      !allDigits(rel.substr(b + 1, rel.size() - 4 - b - 1))) {
    return Reply::notFound();
  }
  return fileUnder(fs::path(s_.root) / s_.tileFolder, rel, "image/png");
}

// "a/b/c.jpg": the package's own picture when there is one, else a made-up one.
Reply PackageServer::photo(const std::string& rel) const {
  const size_t a = rel.find('/'), b = a == std::string::npos ? a : rel.find('/', a + 1);
  if (b == std::string::npos || rel.find('/', b + 1) != std::string::npos || rel.size() < b + 6 ||
      rel.compare(rel.size() - 4, 4, ".jpg") != 0 || a == 0 || b == a + 1) {
    return Reply::notFound();
  }
  Reply own = fileUnder(fs::path(s_.root) / s_.photoFolder, rel, "image/jpeg");
  if (own.status != 404) return own;
  Reply r;
  r.contentType = "image/jpeg";
  r.body = madeUpPhoto(rel);
  if (r.body.empty()) return Reply::text(500, "cannot make the picture\n");
  return r;
}

Reply PackageServer::weather(const httplib::Request& req) const {
  const auto lat = plat::codec::parseDouble(req.get_param_value("lat"));
  const auto lon = plat::codec::parseDouble(req.get_param_value("lon"));
  if (!lat || !lon || !std::isfinite(*lat) || !std::isfinite(*lon) || std::abs(*lat) > 90 || std::abs(*lon) > 180) {
    return Reply::text(400, "bad request: lat and lon must be a position\n");
  }
  int periods = 7;
  if (req.has_param("cnt")) {
    const auto n = plat::codec::parseDouble(req.get_param_value("cnt"));
    if (!n || *n < 1 || *n > 40 || *n != std::floor(*n)) return Reply::text(400, "bad request: cnt must be 1 to 40\n");
    periods = static_cast<int>(*n);
  }
  int64_t now = static_cast<int64_t>(std::time(nullptr));
  if (!s_.weatherNow.empty()) parseUtc(s_.weatherNow, now);
  Reply r;
  r.contentType = "application/xml";
  r.body = forecastXml(*lat, *lon, periods, now);
  return r;
}

}  // namespace tvserver
