// A small HTTP/1.1 server on 127.0.0.1 for tests: started and stopped by the test,
// on a port the system picks. Each path answers with a canned response or through a
// handler, and can misbehave on purpose (stall, close in the middle of the body,
// send raw bytes) to test time-outs and broken transfers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tvtest {

struct TestHttpRequest {
  std::string method;
  std::string target;  // path with query, as sent
  std::string path;    // without the query
  std::string query;   // after "?", empty when none
  std::map<std::string, std::string> headers;  // names in lower case
  std::string raw;     // the request's bytes as received, up to its empty line
};

struct TestHttpResponse {
  enum class Mode {
    Normal,             // status line, headers with Content-Length, body
    StallBeforeHeaders, // accept the request, then send nothing until the server stops
    StallMidBody,       // headers and the first `faultAfter` body bytes, then nothing
    CloseMidBody,       // headers and the first `faultAfter` body bytes, then close
    Raw,                // send `raw` exactly, then close
  };
  int status = 200;
  std::string reason = "OK";
  std::string contentType = "application/octet-stream";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  Mode mode = Mode::Normal;
  size_t faultAfter = 0;
  std::string raw;

  static TestHttpResponse text(std::string body, int status = 200, std::string reason = "OK");
  static TestHttpResponse bytes(std::string body, std::string contentType = "application/octet-stream");
};

class TestHttpServer {
 public:
  using Handler = std::function<std::optional<TestHttpResponse>(const TestHttpRequest&)>;

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Binds 127.0.0.1 on a free port and starts serving. False when that fails.
  bool start();
  // Closes every connection (stalled ones too) and joins the threads.
  void stop();
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path) const;

  // The response for an exact path (query ignored). Unknown paths get a 404 page.
  void route(const std::string& path, TestHttpResponse response);
  // Asked first for every request; an empty answer falls back to the routes.
  void setHandler(Handler handler);

  // Requests seen for a path, and in all.
  int requestCount(const std::string& path) const;
  int totalRequests() const { return total_.load(); }
  // TCP connections accepted (shows whether connections are reused).
  int connectionCount() const { return connections_.load(); }
  // Connections that have sent all a stalling response sends and now hang (the
  // bytes before the stall are with the client's socket by then).
  int stalledCount() const { return stalled_.load(); }

 private:
  void acceptLoop();
  void serve(int fd);
  TestHttpResponse respond(const TestHttpRequest& req);
  void stallUntilStopped();

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;
  mutable std::mutex mutex_;
  std::condition_variable stopCv_;
  std::vector<std::thread> workers_;
  std::vector<int> clientFds_;
  std::map<std::string, TestHttpResponse> routes_;
  std::map<std::string, int> counts_;
  Handler handler_;
  std::atomic<int> total_{0};
  std::atomic<int> connections_{0};
  std::atomic<int> stalled_{0};
};

}  // namespace tvtest
