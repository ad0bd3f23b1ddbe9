/*
 * Starts the server program as a child process and talks to it over loopback with hand-written
 * HTTP. Both ways of running it go through spawn: LocalServer reads the port from the first output
 * line and keeps the child until destruction, while runServerToEnd waits for the child to exit. On
 * the HTTP side, exchange collects raw bytes, parseAnswer splits them with the help of
 * announcedLength, and httpGet joins the two.
 */
#include "local_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "platform/net/tcp.h"

namespace tvtest {

namespace {

std::string serverProgram() { return std::string(TARVOLEN_BINARY_DIR) + "/tools/server/tarvolen-server"; }

// Starts the program with stdout on a pipe (returned in outFd) and stderr to errFd.
pid_t spawn(const std::vector<std::string>& args, int& outFd, int errFd) {
  int out[2];
  // Close-on-exec keeps both pipe ends out of the server program; the copies that dup2 makes on 1
  // and 2 lose that flag and survive execv.
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  const std::string prog = serverProgram();
  // The array points into prog and args, which both outlive the execv call.
  std::vector<char*> argv{const_cast<char*>(prog.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The server goes with the test: a test that crashes leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no signal would come; a changed parent id
    // reveals that case.
    if (getppid() != parent) _exit(127);
    dup2(out[1], 1);
    if (errFd >= 0) dup2(errFd, 2);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this write end, reading the pipe would never reach its end.
  close(out[1]);
  outFd = out[0];
  return pid;
}

int openLog(const std::string& file) {
  if (file.empty()) return open("/dev/null", O_WRONLY | O_CLOEXEC);
  return open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

}  // namespace

LocalServer::LocalServer(const std::vector<std::string>& args, const std::string& logFile) {
  std::vector<std::string> all = args;
  if (std::find(all.begin(), all.end(), "--port") == all.end()) {
    all.push_back("--port");
    all.push_back("0");
  }
  const int log = openLog(logFile);
  int outFd = -1;
  pid_ = spawn(all, outFd, log);
  // The child has its own copy of the descriptor.
  if (log >= 0) close(log);
  if (pid_ < 0) {
    error_ = "cannot start " + serverProgram();
    return;
  }
  // Read the first line of its output: "listening on ADDRESS:PORT".
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The line may arrive in pieces, so reading goes on until a newline, end of output or the
  // deadline. Polling in 200 ms steps lets a silent server still meet the deadline.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{outFd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[256];
    const ssize_t n = read(outFd, buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(outFd);
  const size_t colon = line.rfind(':');
  if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
    error_ = "the server did not start: \"" + line + "\"";
    return;
  }
  port_ = std::atoi(line.c_str() + colon + 1);
}

LocalServer::~LocalServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child, so it is gone when the destructor returns.
  waitpid(pid_, &status, 0);
}

std::string LocalServer::url(const std::string& pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

int runServerToEnd(const std::vector<std::string>& args, std::string* err) {
  char name[] = "/tmp/tarvolen-server-err-XXXXXX";
  // Standard error goes to a file, not a second pipe, so the child cannot block on it while only
  // its output is being drained.
  const int errFd = mkstemp(name);
  int outFd = -1;
  const pid_t pid = spawn(args, outFd, errFd);
  if (pid < 0) return -1;
  char buf[256];
  while (read(outFd, buf, sizeof buf) > 0) {
  }
  close(outFd);
  int status = 0;
  waitpid(pid, &status, 0);
  if (err != nullptr) {
    err->clear();
    // The child's writes moved the file offset shared with this descriptor, so it is set back to
    // the start.
    lseek(errFd, 0, SEEK_SET);
    ssize_t n;
    while ((n = read(errFd, buf, sizeof buf)) > 0) err->append(buf, static_cast<size_t>(n));
  }
  close(errFd);
  unlink(name);
  // An exit by signal gives -1; 127 also stands for a failed execv.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string appRequest(const std::string& host, const std::string& path) {
  std::string p;
  // Only spaces are escaped: "/a b" becomes "/a%20b".
  for (char c : path) p += c == ' ' ? std::string("%20") : std::string(1, c);
  return "GET " + p + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: undefined\r\nConnection: close\r\n\r\n";
}

RawExchange exchange(int port, const std::string& request, double readTimeout) {
  RawExchange r;
  plat::net::TcpClient c;
  if (!c.connect("127.0.0.1", port, 5.0) || !c.write(request)) return r;
  // The limit applies to each read, not to the whole exchange.
  c.setReadTimeout(readTimeout);
  char buf[16384];
  for (;;) {
    const long n = c.read(buf, sizeof buf);
    if (n > 0) {
      r.bytes.append(buf, static_cast<size_t>(n));
    } else {
      // A read error other than a time-out leaves both flags false, as does a failed connect or
      // write.
      r.closed = n == 0;
      r.timedOut = n < 0 && c.timedOut();
      break;
    }
  }
  return r;
}

long announcedLength(const std::string& header) {
  std::string lower = header;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  const size_t at = lower.find("content-length:");
  if (at == std::string::npos) return -1;
  // 15 is the length of "content-length:". In "Content-Length: 42" the space is at 15 and the
  // digits start at 16; with no space, or with two, the result is -1.
  size_t i = at + 15;
  if (i >= lower.size() || !std::isspace(static_cast<unsigned char>(lower[i]))) return -1;
  ++i;
  const size_t start = i;
  while (i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i]))) ++i;
  if (i == start) return -1;
  return std::strtol(lower.c_str() + start, nullptr, 10);
}

bool parseAnswer(const std::string& bytes, HttpAnswer& out) {
  const size_t end = bytes.find("\r\n\r\n");
  if (end == std::string::npos || bytes.compare(0, 9, "HTTP/1.1 ") != 0) return false;
  // The header keeps the CR LF of its last line but not the blank line; the body starts after all
  // four bytes.
  out.header = bytes.substr(0, end + 2);
  out.status = std::atoi(bytes.c_str() + 9);
  const long len = announcedLength(out.header);
  out.body = bytes.substr(end + 4);
  // Extra bytes are cut off, but a body shorter than announced is kept as it is and still counts
  // as parsed.
  if (len >= 0 && static_cast<size_t>(len) < out.body.size()) out.body.resize(static_cast<size_t>(len));
  return true;
}

HttpAnswer httpGet(int port, const std::string& pathAndQuery) {
  HttpAnswer a;
  const RawExchange r =
      exchange(port, "GET " + pathAndQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  if (!parseAnswer(r.bytes, a)) a.status = 0;
  return a;
}

}  // namespace tvtest
