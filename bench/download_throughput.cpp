// Throughput of the data-file client against a local server, next to curl fetching
// the same files from the same server into a folder.
//
// The package: the folder named by TARVOLEN_BENCH_PACKAGE (a built guide package,
// "current.txt" naming its data folder), or else a made-up one of the guide's shape
// (123 files, about 40 MB: 100 photo packs of 200 KB, a 15 MB tile package, small
// tables). Served by the project's local test server over loopback.
//
//   BM_DownloaderPackage  every file through downloader (one connection per file,
//                         reads of at most 10240 bytes, each to disk, renamed when
//                         complete), as a download run makes them
//   BM_CurlPackage        one curl process fetching the same URLs into files
// The ratio of their bytes per second is the figure to watch (aim: at least 0.8).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "startup/data_files.h"
#include "startup/downloader.h"
#include "startup/version_lists.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Package {
  std::string folder;                // the data folder's path on the server, e.g. "/p/data1/"
  std::vector<std::string> names;    // server names of the files
  size_t bytes = 0;                  // their total length
};

std::string randomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (size_t i = 0; i < n; i += 4) {
    uint32_t v = rng();
    for (size_t j = 0; j < 4 && i + j < n; ++j) s[i + j] = static_cast<char>(v >> (8 * j));
  }
  return s;
}

struct Setup {
  tvtest::TestHttpServer server;
  tvtest::ScratchDir out{"bench-download"};
  Package pkg;

  Setup() {
    server.start();
    if (const char* root = std::getenv("TARVOLEN_BENCH_PACKAGE")) {
      std::string current = tvtest::ScratchDir::read(fs::path(root) / "current.txt");
      std::vector<std::string> lines = dataserver::splitLines(current);
      std::string folder = lines.empty() ? "" : dataserver::trimmed(lines.back());
      pkg.folder = "/pkg/" + folder + "/";
      for (const auto& e : fs::directory_iterator(fs::path(root) / folder)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        std::string body = tvtest::ScratchDir::read(e.path());
        pkg.bytes += body.size();
        pkg.names.push_back(name);
        server.route(pkg.folder + name, tvtest::TestHttpResponse::bytes(std::move(body)));
      }
    } else {
      pkg.folder = "/pkg/data1/";
      for (int k = 0; k < 123; ++k) {
        size_t size = k >= 18 && k <= 117 ? 200 * 1024 : k == 122 ? 15 * 1024 * 1024 : 3000 + 997 * k;
        std::string name = "file" + std::to_string(k) + ".bin";
        pkg.bytes += size;
        pkg.names.push_back(name);
        server.route(pkg.folder + name,
                     tvtest::TestHttpResponse::bytes(randomBytes(size, static_cast<uint32_t>(k))));
      }
    }
    introDataFiles::dataPath = out.str() + "/";
    downloader::port = server.port();
  }
};

Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

void BM_DownloaderPackage(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    for (const std::string& name : s.pkg.names) {
      if (downloader::startNetDownload("127.0.0.1", s.pkg.folder, name) == 0) {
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.pkg.bytes));
  state.counters["files"] = static_cast<double>(s.pkg.names.size());
}

void BM_CurlPackage(benchmark::State& state) {
  Setup& s = setup();
  const std::string dir = s.out.str() + "/curl";
  fs::create_directories(dir);
  std::vector<std::string> args = {"curl", "--silent", "--fail"};
  for (const std::string& name : s.pkg.names) {
    args.push_back("--output");
    args.push_back(dir + "/" + name);
    std::string url = s.server.url(s.pkg.folder + name);
    for (size_t p = url.find(' '); p != std::string::npos; p = url.find(' ', p)) url.replace(p, 1, "%20");
    args.push_back(url);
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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.pkg.bytes));
}

}  // namespace

BENCHMARK(BM_DownloaderPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
