#include "tools/server/reply.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace tvserver {

Reply Reply::text(int status, std::string body) {
  Reply r;
  r.status = status;
  r.contentType = "text/plain; charset=utf-8";
  r.body = std::move(body);
  return r;
}

// The tile client takes a body holding "404 Not Found" as a missing tile.
Reply Reply::notFound() { return text(404, "404 Not Found\n"); }

Reply Reply::ofFile(const std::string& path, uint64_t size, std::string contentType) {
  Reply r;
  r.file = path;
  r.fileSize = size;
  r.contentType = std::move(contentType);
  return r;
}

void stallFor(int seconds, const std::atomic<bool>* stopping) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end && !(stopping != nullptr && stopping->load())) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

namespace {

// The bytes of a reply, read in pieces (a file is streamed, never held whole).
class Body {
 public:
  explicit Body(const Reply& r) : reply_(r) {
    if (!r.file.empty()) file_.open(r.file, std::ios::binary);
  }
  uint64_t size() const { return reply_.file.empty() ? reply_.body.size() : reply_.fileSize; }
  // Writes bytes [from, to) to the sink; false when the connection or the file fails.
  bool send(uint64_t from, uint64_t to, httplib::DataSink& sink) {
    if (reply_.file.empty()) return sink.write(reply_.body.data() + from, to - from);
    char buf[64 * 1024];
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(from));
    while (from < to) {
      const uint64_t n = std::min<uint64_t>(sizeof buf, to - from);
      if (!file_.read(buf, static_cast<std::streamsize>(n))) return false;
      if (!sink.write(buf, n)) return false;
      from += n;
    }
    return true;
  }

 private:
  const Reply& reply_;
  std::ifstream file_;
};

}  // namespace

void deliver(const Reply& reply, Fault fault, const Delivery& how, httplib::Response& res, const ByteRange& range) {
  switch (fault) {
    case Fault::NotFound: {
      const Reply r = Reply::notFound();
      res.status = r.status;
      res.set_content(r.body, r.contentType.c_str());
      return;
    }
    case Fault::ServerError:
      res.status = 500;
      res.set_content("500 Internal Server Error\n", "text/plain; charset=utf-8");
      return;
    case Fault::ErrorPage:
      res.status = 200;
      res.set_content(std::string(kErrorPage), "text/html");
      return;
    case Fault::StallHeader:
      // Nothing goes out during the stall; then the connection is dropped (the
      // server can only drop it after a status line).
      stallFor(how.stallSeconds, how.stopping);
      res.status = 503;
      res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    default:
      break;
  }

  res.status = reply.status;
  const uint64_t whole = reply.file.empty() ? reply.body.size() : reply.fileSize;
  if (fault == Fault::None && range.kind == ByteRange::Kind::Unsatisfiable) {
    res.status = 416;
    res.set_header("Content-Range", "bytes */" + std::to_string(whole));
    res.set_content("416 Range Not Satisfiable\n", "text/plain; charset=utf-8");
    return;
  }
  if (fault == Fault::None && range.kind == ByteRange::Kind::Part) {
    res.status = 206;
    res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
                                        std::to_string(whole));
    auto copy = std::make_shared<Reply>(reply);
    auto body = std::make_shared<Body>(*copy);
    const uint64_t first = range.first, length = range.last - range.first + 1;
    res.set_content_provider(length, reply.contentType.c_str(),
                             [copy, body, first, length](size_t offset, size_t, httplib::DataSink& sink) {
                               const uint64_t end = std::min<uint64_t>(length, offset + 256 * 1024);
                               return body->send(first + offset, first + end, sink);
                             });
    return;
  }
  if (fault == Fault::None && reply.file.empty()) {
    res.set_content(reply.body, reply.contentType.c_str());
    return;
  }
  // Streamed answers (files and every fault that shapes the body). A fault's provider
  // always ends by failing, which makes the server close the connection: nothing
  // after a broken answer may be read as the next one. The provider keeps its own
  // copy of the reply, since it runs after this call.
  auto copy = std::make_shared<Reply>(reply);
  auto body = std::make_shared<Body>(*copy);
  const uint64_t size = body->size();
  const uint64_t half = size / 2;
  uint64_t announced = size;
  if (fault == Fault::ShortBody) announced = size + kShortBy;
  const Delivery d = how;
  res.set_content_provider(
      announced, reply.contentType.c_str(),
      [copy, body, size, half, fault, d](size_t offset, size_t, httplib::DataSink& sink) {
        switch (fault) {
          case Fault::Stall:
            if (!body->send(0, half, sink)) return false;
            stallFor(d.stallSeconds, d.stopping);
            return false;
          case Fault::CloseMidBody:
            body->send(0, half, sink);
            return false;
          case Fault::LongBody:
            if (body->send(0, size, sink)) sink.write(kExtraBytes.data(), kExtraBytes.size());
            return false;
          case Fault::ShortBody:
            body->send(0, size, sink);
            return false;
          default: {
            const uint64_t end = std::min<uint64_t>(size, offset + 256 * 1024);
            return body->send(offset, end, sink);
          }
        }
      });
}

}  // namespace tvserver
