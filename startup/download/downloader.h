// `downloader`, the data-file client of the start scene: one HTTP/1.1 GET over a raw
// TCP connection per data file, the body streamed to disk one read at a time.
//
// startNetDownload connects, sends the request, reads the response header (blocking,
// bounded by the time-outs; body bytes that arrive with the header are kept as the
// start of the body) and opens the target file; doNetDownload then makes at most one
// read of what has arrived, never waiting. The body goes to a temporary
// name (dataserver::partialName) and only a complete body is renamed to the file's
// own name (finishFile), so a killed process, a lost or stalled connection or a body
// of the wrong length never leaves a truncated file under a data file's name.
//
// A body counts as complete when exactly the announced number of bytes arrived and
// the server then closed the connection (or sent nothing more for `endGrace`
// seconds). A body that ends early, goes on past its announced length, or stalls for
// `stallTimeout` seconds fails the download (`failed`), and the connection is closed.
//
// All fields are class-wide, as only one file is fetched at a time.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/engine/scene_object.h"
#include "platform/net/tcp.h"
#include "startup/download/http_response.h"

class downloader : public plat::Component {
 public:
  static constexpr size_t kBufferSize = 10240;
  // The response header is read in blocks of this size.
  static constexpr size_t kHeaderBlock = 512;

  // The one read buffer.
  static inline std::array<uint8_t, kBufferSize> buffer{};
  // Connection of the current request (it is also the stream the body is read from).
  static inline plat::net::TcpClient client;
  // The target file while its body arrives (under its temporary name).
  static inline std::FILE* flStream = nullptr;
  // Announced body length; body bytes received so far; bytes of the last read.
  static inline uint32_t contentLength = 0;
  static inline int64_t n = 0;
  static inline int32_t read = 0;

  // Settings: the server's port, the time allowed to connect and to wait for the
  // response header, the longest silence inside a body, and how long a complete body
  // waits for the server to close before it counts as complete anyway.
  static inline int port = dataserver::kDefaultPort;
  static inline double connectTimeout = 10.0;
  static inline double stallTimeout = 15.0;
  static inline double endGrace = 1.0;

  // The current download failed (see `error`); cleared by startNetDownload.
  static inline bool failed = false;
  static inline std::string error;
  // The file being fetched: its final path and its temporary path.
  static inline std::string targetPath;
  static inline std::string partialPath;

  // The name data file k is fetched under: its own name, + ".7z" for the archived
  // files 7 to 16 and 119 to 121.
  static bool isArchive(int k) { return (k >= 7 && k <= 16) || (k >= 119 && k <= 121); }
  static std::string serverName(int k);

  // Opens the request for `file` under `path` on `host` and creates its target file
  // in the data folder. Returns the announced length + 1, or 0 when the request
  // failed: no connection, a header cut short, no "200 ok", no parsable length, a
  // length that does not fit the per-file preference, or a target that cannot be
  // created. Nothing is created on failure.
  static uint32_t startNetDownload(const std::string& host, const std::string& path,
                                   const std::string& file);
  // One read of the body into the target file: false when nothing was read (no data
  // waiting, the body complete, or the download failed).
  static bool doNetDownload();
  // Waits at most `seconds` for more of the body (or the end of the connection):
  // true when a read would now find something. Never waits once the body is whole
  // or the download failed.
  static bool awaitBody(double seconds);
  // True once the whole body has arrived and nothing follows it.
  static bool complete();
  // Closes the target file and renames it to its own name, replacing an older copy.
  // False (the temporary file removed) when the body is not complete or the rename
  // fails.
  static bool finishFile();
  // Closes the connection and the target file and removes the temporary file.
  static void discard();
  // Flushes and closes the target file (its temporary copy stays).
  static void closeFile();

 private:
  static void fail(const std::string& why);
  // Appends body bytes to the target file.
  static bool takeBody(const uint8_t* bytes, size_t count);
  static bool endSeen_;
  static std::chrono::steady_clock::time_point lastData_;
};
