// The server's connections: a request is read whole before a worker takes it.
//
// The HTTP library gives every connection a worker thread of its own from the moment
// it is accepted, and a worker waits for a request's bytes as long as each one comes
// within the read time-out; a few dozen clients that send half a request and stop
// held every worker, and so every other request, for that long. Here one thread
// waits for the heads of all connections at once (poll), and a connection reaches a
// worker only once its request's head is in: a head must arrive within the
// request time (a setting, 5 s) of the connection being ready for it (accepted, or done with its
// last answer), else the connection is answered 408 and closed, and a kept-alive
// connection that stays silent for the keep-alive time-out is closed. A body (the
// server's routes take none) must come within the same time. One slow client so
// holds nothing but its own connection.
//
// The library never sees a request's Range header: it is handed to the routes as
// "Tarvolen-Range" (the library answered single ranges 200 with a Content-Range and
// several ranges with a malformed body; the routes answer them, byte_range.h).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvserver {

// Connections waiting for a request at most; beyond it the longest waiting one goes.
constexpr size_t kMaxWaiting = 512;
// A request head larger than this is refused (431) without being read further.
constexpr size_t kMaxHead = 64 * 1024;
// The name the routes find the request's Range header under.
constexpr const char* kRangeHeader = "Tarvolen-Range";

class ConnectionServer : public httplib::Server {
 public:
  // `workers` threads answer requests (stalled answers hold one each); a request
  // must arrive, head and body, within `requestSeconds`.
  ConnectionServer(size_t workers, double requestSeconds);
  ~ConnectionServer() override;
  // Ends the waiting connections and the workers; after the library's listen loop
  // ended (stop()).
  void shutdown();

 private:
  struct Connection {
    int sock = -1;
    std::string buffered;  // bytes read and not yet taken by a request
    std::chrono::steady_clock::time_point readySince;
    int served = 0;  // requests answered on the connection
  };

  // Called by the library's accept loop (its task queue runs the call at once): the
  // connection waits for its first request.
  bool process_and_close_socket(socket_t sock) override;
  void wait(Connection c);
  void waitLoop();
  void serve(std::shared_ptr<Connection> c);
  void wake();

  std::unique_ptr<httplib::ThreadPool> workers_;
  std::chrono::steady_clock::duration requestTime_;
  std::mutex mutex_;
  std::deque<Connection> incoming_;  // handed over to the waiting thread
  std::atomic<bool> stopping_{false};
  int wakeRead_ = -1, wakeWrite_ = -1;
  std::once_flag started_;
  std::thread waiter_;
};

}  // namespace tvserver
