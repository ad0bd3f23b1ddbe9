// Runs tarvolen-server as a child process for a test: on 127.0.0.1, on a port the
// system picks (read back from the server's "listening on ..." line), stopped when
// the object goes away. Also raw HTTP exchanges with it, byte for byte.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tvtest {

class LocalServer {
 public:
  // `args` follow the program name; "--port 0" is added unless given. The server's
  // log goes to `logFile` (nowhere when empty).
  explicit LocalServer(const std::vector<std::string>& args, const std::string& logFile = "");
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  const std::string& error() const { return error_; }
  std::string url(const std::string& pathAndQuery) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
};

// Runs the server with `args` to its end; its exit code, and its standard error in `err`.
int runServerToEnd(const std::vector<std::string>& args, std::string* err);

// The request bytes the app's data client sends for a path.
std::string appRequest(const std::string& host, const std::string& path);

struct RawExchange {
  std::string bytes;      // everything received
  bool closed = false;    // the server closed the connection
  bool timedOut = false;  // nothing more came within the read time-out
};
// Sends `request` to 127.0.0.1:port and reads until the server closes the connection
// or sends nothing for `readTimeout` seconds.
RawExchange exchange(int port, const std::string& request, double readTimeout = 5.0);

struct HttpAnswer {
  int status = 0;
  std::string header;  // status line and header lines, with their CR LF
  std::string body;
};
// Splits a whole response (Content-Length respected, nothing after it kept).
bool parseAnswer(const std::string& bytes, HttpAnswer& out);
// A GET of a path (with its query) with "Connection: close"; status 0 on failure.
HttpAnswer httpGet(int port, const std::string& pathAndQuery);

// The announced Content-Length, read the way the app's client reads it (the first
// "Content-Length:" in any letter case, one white-space character, digits); -1 if none.
long announcedLength(const std::string& header);

}  // namespace tvtest
