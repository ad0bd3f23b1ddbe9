// The local server of a guide package: the data files, the in-app message, the
// comment service, the weather forecast, the online base-map tiles and the photo
// service, all on one HTTP/1.1 port (see README.md for the addresses).
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/server/comment_service.h"
#include "tools/server/reply.h"
#include "tools/server/server_settings.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tvserver {

class ConnectionServer;

class PackageServer {
 public:
  explicit PackageServer(Settings s);
  ~PackageServer();
  PackageServer(const PackageServer&) = delete;
  PackageServer& operator=(const PackageServer&) = delete;

  // Opens the comment database and binds the port; false with a message.
  bool start(std::string& error);
  int port() const { return port_; }
  // Serves until stop() is called (from another thread).
  void run();
  void stop();

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  Reply route(const httplib::Request& req);
  Reply dataFile(const std::string& rel) const;
  Reply fileUnder(const std::filesystem::path& dir, const std::string& rel, const char* type) const;
  Reply tile(const std::string& rel) const;
  Reply photo(const std::string& rel) const;
  Reply weather(const httplib::Request& req) const;
  std::string currentFolder() const;

  Settings s_;
  std::unique_ptr<ConnectionServer> http_;
  CommentService comments_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
};

}  // namespace tvserver
