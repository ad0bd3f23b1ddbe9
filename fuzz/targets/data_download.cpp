// The data-file client's handling of a response: the input is what a server on
// 127.0.0.1 answers to the client's request (header and body, then the server
// closes), read by the client through its own steps until the file is complete or
// the download failed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "fuzz/fuzz_target.h"
#include "startup/download/downloader.h"
#include "state/data_files.h"
#include "state/data_folder.h"

namespace {

// A server that answers every connection with the current answer and closes it.
class AnswerServer {
 public:
  AnswerServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    std::thread([this] { serve(); }).detach();
  }
  int port() const { return port_; }
  void setAnswer(std::string_view bytes) {
    std::lock_guard<std::mutex> lock(m_);
    answer_.assign(bytes);
  }

 private:
  void serve() {
    for (;;) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      // The request ends with an empty line; the client sends nothing after it.
      std::string request;
      char buf[512];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t r = ::recv(c, buf, sizeof buf, 0);
        if (r <= 0) break;
        request.append(buf, static_cast<size_t>(r));
      }
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(m_);
        answer = answer_;
      }
      size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t w = ::send(c, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
      }
      ::shutdown(c, SHUT_WR);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::mutex m_;
  std::string answer_;
};

}  // namespace

TARVOLEN_FUZZ_TARGET(data_download) {
  static AnswerServer* server = new AnswerServer();  // lives as long as the process
  const std::string& dir = tvfuzz::scratch("data_download");
  tvfuzz::emptyFolder(dir);
  datafolder::set(dir);
  server->setAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  downloader::port = server->port();
  downloader::connectTimeout = 2.0;
  downloader::stallTimeout = 0.5;
  downloader::endGrace = 0.2;
  if (downloader::startNetDownload("127.0.0.1", "/tarvolen/data1/", "pb1.bin") > 0) {
    for (int i = 0; i < 1000000 && !downloader::complete() && !downloader::failed; ++i) downloader::doNetDownload();
    downloader::finishFile();
  }
  downloader::discard();
  return 0;
}
