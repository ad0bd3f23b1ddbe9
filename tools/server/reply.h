// What a route answers, and how an answer goes out on the connection: plainly, with
// a Content-Length and no chunked encoding, or with one of the deliberate faults.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "tools/server/byte_range.h"
#include "tools/server/faults.h"

namespace httplib {
struct Response;
}

namespace tvserver {

struct Reply {
  int status = 200;
  std::string contentType = "application/octet-stream";
  std::string body;   // the answer, unless `file` is set
  std::string file;   // a file streamed from disk
  uint64_t fileSize = 0;

  static Reply text(int status, std::string body);
  static Reply notFound();
  static Reply ofFile(const std::string& path, uint64_t size, std::string contentType);
};

struct Delivery {
  int stallSeconds = 30;
  const std::atomic<bool>* stopping = nullptr;  // ends a stall early
};

// Fills the response with the reply as the fault shapes it; without a fault, with the
// part of the reply `range` asks for (206), or 416 for a range past its end.
void deliver(const Reply& reply, Fault fault, const Delivery& how, httplib::Response& res, const ByteRange& range = {});

// Waits up to `seconds` or until `stopping` is set.
void stallFor(int seconds, const std::atomic<bool>* stopping);

}  // namespace tvserver
