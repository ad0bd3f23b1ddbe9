// tarvolen-server: serves a guide package folder and the app's online services on
// one local HTTP port. See README.md.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "tools/server/package_server.h"
#include "tools/server/server_settings.h"

int main(int argc, char** argv) {
  tvserver::Settings settings;
  bool help = false;
  std::string error;
  if (!tvserver::parseCommandLine(argc, argv, settings, help, error)) {
    std::fprintf(stderr, "tarvolen-server: %s\n%s", error.c_str(), tvserver::kUsage);
    return 1;
  }
  if (help) {
    std::fputs(tvserver::kUsage, stdout);
    return 0;
  }
  if (!tvserver::finishSettings(settings, error)) {
    std::fprintf(stderr, "tarvolen-server: %s\n", error.c_str());
    return 1;
  }

  // A client that goes away mid-answer must not end the server; SIGINT and SIGTERM
  // are taken by one thread that stops it cleanly.
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::string address = settings.address;
  tvserver::PackageServer server(std::move(settings));
  if (!server.start(error)) {
    std::fprintf(stderr, "tarvolen-server: %s\n", error.c_str());
    return 1;
  }
  std::atomic<bool> signalled{false};
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    signalled = true;
    server.stop();
  });
  std::printf("listening on %s:%d\n", address.c_str(), server.port());
  std::fflush(stdout);
  server.run();
  // The server ended without a signal (it failed): wake the stopper so it can end.
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
