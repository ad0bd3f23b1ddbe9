// link-libraries: tv_startup
// Throughput of the data-file client downloading the Monaco guide package from the
// local server (tarvolen-server on 127.0.0.1), next to curl fetching the same files
// from the same server into a folder.
//
//   BM_DownloaderPackage  the 123 files the app fetches, each through downloader as a
//                         download run makes them: one connection per file, reads of
//                         at most 10240 bytes straight to disk, renamed when complete
//   BM_CurlPackage        one curl process fetching the same URLs into files, over
//                         one kept-alive connection
//   BM_DriverFirstInstall the whole first install as the start screen runs it: the
//                         download driver stepped by the engine's frames (two GUI
//                         events a frame), from an empty data folder to the end of
//                         the run (archives unpacked, version list written, texts
//                         and menu package read again)
//   BM_CurlOnePerFile     curl fetching the same files with one connection per file
// The ratios of their bytes per second are the figures to watch (aim: at least 0.8):
// BM_DownloaderPackage / BM_CurlPackage, BM_DriverFirstInstall / BM_CurlOnePerFile.
//
// The package is the one the test fixture "monaco-package" builds into the build
// folder (ctest -R monaco_package, or scripts/make-sample.sh --osm ... OUT); the
// folder named by TARVOLEN_BENCH_PACKAGE is used instead when set.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/native/dialogs.h"
#include "screens/mailbox.h"
#include "state/data_files.h"
#include "startup/download/download_driver.h"
#include "startup/download/downloader.h"
#include "startup/intro.h"
#include "startup/download/version_lists.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kBasePath = "/tarvolen/data/";

struct Setup {
  std::string error;
  std::unique_ptr<tvtest::LocalServer> server;
  tvtest::ScratchDir out{"bench-download"};
  std::string folder;               // the data folder's path on the server
  std::vector<std::string> names;   // the server names of the files
  size_t bytes = 0;                 // their total length

  Setup() {
    const char* env = std::getenv("TARVOLEN_BENCH_PACKAGE");
    const fs::path root = env ? fs::path(env) : fs::path(TARVOLEN_BINARY_DIR) / "monaco-package";
    std::vector<std::string> lines =
        dataserver::splitLines(tvtest::ScratchDir::read((root / "current.txt").string()));
    if (lines.empty()) {
      error = "no package in " + root.string() + " (ctest -R monaco_package builds it)";
      return;
    }
    const std::string data = dataserver::trimmed(lines.back());
    intro::fillFileTable();
    for (int k = 0; k < introDataFiles::kFileCount; ++k) {
      std::error_code ec;
      const std::string name = downloader::serverName(k);
      const auto size = fs::file_size(root / data / name, ec);
      if (ec) {
        error = "the package has no " + name;
        return;
      }
      names.push_back(name);
      bytes += size;
    }
    server = std::make_unique<tvtest::LocalServer>(
        std::vector<std::string>{"--root", root.string(), "--base-path", kBasePath});
    if (!server->ok()) {
      error = "tarvolen-server: " + server->error();
      return;
    }
    folder = std::string(kBasePath) + data + "/";
    introDataFiles::dataPath = out.str() + "/";
    downloader::port = server->port();
  }
};

// Made once; the server stops when the program ends.
Setup& setup() {
  static Setup s;
  return s;
}

void BM_DownloaderPackage(benchmark::State& state) {
  Setup& s = setup();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    for (const std::string& name : s.names) {
      if (downloader::startNetDownload("127.0.0.1", s.folder, name) == 0) {
        state.SkipWithError(("request failed: " + downloader::error).c_str());
        return;
      }
      while (!downloader::complete()) {
        downloader::doNetDownload();
        if (downloader::failed) {
          state.SkipWithError(("download failed: " + downloader::error).c_str());
          return;
        }
      }
      if (!downloader::finishFile()) {
        state.SkipWithError("rename failed");
        return;
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
  state.counters["files"] = static_cast<double>(s.names.size());
}

// The start screen's part of the driver as the engine calls it: the frame step, then
// one download step for each GUI event of the frame (layout and repaint).
class DriverScreen : public gui1Download {
 public:
  void drawDownloadScreen(bool) override {}
  void update() override { downloadFrame(); }
  void lateUpdate() override {
    for (int i = 0; i < 2; ++i) {
      repaint = i == 1;
      downloadEvent();
    }
  }
};

void BM_DriverFirstInstall(benchmark::State& state) {
  Setup& s = setup();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const std::string data = s.out.str() + "/driver/";
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::create_directories(data);
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
    NativeDialogListener::messageBoxReturned.clear();
    plat::Prefs::open(data + "prefs.xml");
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    intro::fillFileTable();
    introDataFiles::dataPath = data;
    introDataFiles::host = "127.0.0.1";
    introDataFiles::uri = kBasePath;
    introDataFiles::folder = s.folder.substr(std::string(kBasePath).size());
    introDataFiles::bins.assign(123, false);
    introDataFiles::dif.assign(123, false);
    introDataFiles::sif.assign(123, false);
    for (auto* l : {&introDataFiles::cr1, &introDataFiles::cr2, &introDataFiles::cr3})
      l->assign(123, std::nullopt);
    auto* screen = plat::SceneObject::create("screen")->addComponent<DriverScreen>();
    screen->internet = "yes";
    screen->getfil();
    screen->downloadingMap = true;
    state.ResumeTiming();
    while (screen->downloadingMap) {
      plat::FrameLoop::step();
      ++frames;
    }
    if (!introStartState::dataExists || screen->showDownloadButton) {
      state.SkipWithError(("the run failed: " + downloader::error).c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

void runCurl(benchmark::State& state, bool onePerFile) {
  Setup& s = setup();
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const std::string dir = s.out.str() + "/curl";
  fs::create_directories(dir);
  // curl as it comes keeps its connection for the next file; asked to close it, it
  // opens one per file as the app's client does.
  std::vector<std::string> args = {"curl", "--silent", "--fail"};
  if (onePerFile) {
    args.push_back("--header");
    args.push_back("Connection: close");
  }
  for (const std::string& name : s.names) {
    args.push_back("--output");
    args.push_back(dir + "/" + name);
    args.push_back(s.server->url(s.folder + name));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = -1;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("curl could not be started");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
}

void BM_CurlPackage(benchmark::State& state) { runCurl(state, false); }
void BM_CurlOnePerFile(benchmark::State& state) { runCurl(state, true); }

}  // namespace

BENCHMARK(BM_DownloaderPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriverFirstInstall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlOnePerFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
