// What the download-run tests share: a stand-in for the start screen that runs the
// driver's frame and GUI steps, a fresh data folder and preferences per test, the
// engine's frame loop on its virtual clock, and the mini package on disk.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mini_package.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/native/dialogs.h"
#include "state/data_files.h"
#include "startup/download/download_driver.h"
#include "startup/download/downloader.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "startup/language_state.h"
#include "startup/download/data_server.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "state/startup_state.h"
#include "startup/download/version_lists.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"

extern char** environ;

namespace dltest {

namespace fs = std::filesystem;

// The start screen's part of the driver: the frame step, then a few download steps
// per frame as GUI events would make them, the last one a repaint. They run outside
// the GUI pass, so nothing is drawn (the download screen's own test draws it).
class Screen : public gui1Download {
 public:
  int eventsPerFrame = 4;
  void drawDownloadScreen(bool) override {}
  void update() override { downloadFrame(); }
  void lateUpdate() override {
    for (int i = 0; i < eventsPerFrame; ++i) {
      repaint = i == eventsPerFrame - 1;
      downloadEvent();
    }
  }
};

inline std::string readAll(const std::string& path) { return tvtest::ScratchDir::read(path); }

// The local test server serving a package folder, with a fault per path on demand,
// and the log of the paths asked for.
class PackageServer {
 public:
  explicit PackageServer(std::string root) : root_(std::move(root)) {
    server_.setHandler([this](const tvtest::TestHttpRequest& r)
                           -> std::optional<tvtest::TestHttpResponse> {
      if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
      std::lock_guard<std::mutex> lock(m_);
      paths_.push_back(r.path);
      auto f = faults_.find(r.path);
      if (f != faults_.end()) return f->second;
      std::string file = r.path;
      for (size_t p = file.find("%20"); p != std::string::npos; p = file.find("%20", p))
        file.replace(p, 3, " ");
      std::error_code ec;
      if (file.find("..") != std::string::npos || !fs::is_regular_file(root_ + file, ec))
        return std::nullopt;  // the server's 404 page
      return tvtest::TestHttpResponse::bytes(tvtest::ScratchDir::read(root_ + file));
    });
    started_ = server_.start();
  }
  bool started() const { return started_; }
  int port() const { return server_.port(); }
  int stalledCount() const { return server_.stalledCount(); }
  void fault(const std::string& path, tvtest::TestHttpResponse r) {
    std::lock_guard<std::mutex> lock(m_);
    faults_[path] = std::move(r);
  }
  void clearFault(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_);
    faults_.erase(path);
  }
  std::vector<std::string> paths() const {
    std::lock_guard<std::mutex> lock(m_);
    return paths_;
  }
  void clearLog() {
    std::lock_guard<std::mutex> lock(m_);
    paths_.clear();
  }
  // Every answer from now on comes `ms` milliseconds late, as from a server far away.
  void delayAnswers(int ms) { delayMs_ = ms; }

 private:
  std::string root_;
  std::atomic<int> delayMs_{0};
  mutable std::mutex m_;
  std::map<std::string, tvtest::TestHttpResponse> faults_;
  std::vector<std::string> paths_;
  tvtest::TestHttpServer server_;
  bool started_ = false;
};

// Runs frames until `cond` holds or `seconds` of wall-clock time have passed.
template <class F>
bool stepUntil(F cond, double seconds = 30) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    plat::FrameLoop::step();
  }
  return true;
}

// A run writes every data file and flushes the preferences when it starts and ends;
// on a RAM disk that costs nothing, so the runs' folders are made on one where the
// system has it.
struct OnRamDisk {
  OnRamDisk() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
  }
};

// A data folder and a package folder per test; the class-wide state reset. The
// server is the subclass's.
class DownloadRun : public ::testing::Test, private OnRamDisk {
 protected:
  void SetUp() override {
    fs::create_directories(base_.path() / "data");
    fs::create_directories(base_.path() / "www");
    resetState();
    pkg = MiniPackage::make(packageDir(), introDataFiles::binN);
  }
  void TearDown() override {
    downloader::discard();
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
  }

  std::string dataDir() const { return (base_.path() / "data").string() + "/"; }
  std::string wwwDir() const { return (base_.path() / "www").string(); }
  // The package folder, served under basePath_.
  std::string packageDir() const { return wwwDir() + "/guide/"; }

  // The data server's port and base path, in the settings and in the client.
  void servePort(int port, const std::string& basePath = "/guide/") {
    port_ = port;
    basePath_ = basePath;
    introDataFiles::host = "127.0.0.1";
    introDataFiles::uri = basePath;
    downloader::port = port;
  }

  // A new process's start: fresh class-wide state and engine, same folders.
  void resetState() {
    plat::FrameLoop::resetForTest();
    plat::native::Dialogs::instance().reset();
    intro::fillFileTable();
    introDataFiles::bins.assign(123, false);
    introDataFiles::dif.assign(123, false);
    introDataFiles::sif.assign(123, false);
    introDataFiles::dif[0] = introDataFiles::sif[0] = true;
    for (auto* l : {&introDataFiles::cr1, &introDataFiles::cr2, &introDataFiles::cr3})
      l->assign(123, std::nullopt);
    introDataFiles::dataPath = dataDir();
    introDataFiles::folder = "";
    introDataFiles::host = "127.0.0.1";
    introDataFiles::uri = basePath_;
    downloader::port = port_;
    plat::setInternetReachability(plat::Reachability::ViaLocalAreaNetwork);
    introStartState::dataExists = false;
    introStartState::hasUpdate = introStartState::responded = false;
    introStartState::gotCrc = introStartState::crcfail = false;
    introStartState::loadedOnce = false;
    gui1Download::showDownloadButton = false;
    gui1Progress::prFired = false;
    NativeDialogListener::messageBoxReturned.clear();
    downloader::discard();
    downloader::stallTimeout = 0.5;
    downloader::connectTimeout = 2.0;
    plat::Prefs::open(dataDir() + "prefs.xml");
    screen = plat::SceneObject::create("screen")->addComponent<Screen>();
  }

  // The start of the start scene: the validity check and the local version list.
  void startScene() {
    intro::checkMapExists();
    mh::readCrc();
  }

  bool probe(bool once) {
    screen->internet.clear();
    screen->checkInternet(once);
    return stepUntil([&] { return !screen->internet.empty(); }) && screen->internet == "yes";
  }

  // Answers the open question with a button of the text table (as the listener does);
  // the box, pressed, closes (while it is open it takes every touch).
  void answer(const std::string& label) {
    if (plat::native::Dialogs::instance().front()) plat::native::Dialogs::instance().answerFrontByLabel(label);
    NativeDialogListener::messageBoxReturned = label;
  }

  // The missing-data dialog opened and answered yes (the run starts in later frames).
  void answerTheMissingDataDialog() {
    screen->showPopupWindow = true;
    screen->showMissingMapWarning();
    plat::FrameLoop::runFrames(3);
    answer(lang::YES);
  }

  // From the missing-data dialog to the end of a run (or its failure).
  void installFromDialog() {
    answerTheMissingDataDialog();
    runToItsEnd();
  }

  // Once the missing-data question is answered (the version list read, the run
  // started or refused), the run to its end. A run of small files may start and end
  // within one frame.
  void runToItsEnd() {
    ASSERT_TRUE(stepUntil([&] { return !screen->showPopupWindow; }));
    ASSERT_TRUE(stepUntil([&] { return !screen->downloadingMap; }));
  }

  // Every data file present, valid and recorded with the package's version.
  void expectInstalled() {
    intro::checkMapExists();
    EXPECT_TRUE(introStartState::dataExists);
    for (int k = 1; k <= 122; ++k) {
      const std::string& name = introDataFiles::binN[k];
      ASSERT_TRUE(fs::exists(dataDir() + name)) << name;
      EXPECT_EQ(readAll(dataDir() + name), bodyOfFile(k, pkg.versions[k])) << name;
      EXPECT_EQ(plat::Prefs::getInt(name), static_cast<int>(fs::file_size(dataDir() + name)) + 1)
          << name;
      EXPECT_EQ(plat::Prefs::getString("_" + name), pkg.versions[k]) << name;
      EXPECT_FALSE(fs::exists(dataDir() + name + ".7z")) << name;
      EXPECT_FALSE(fs::exists(dataDir() + dataserver::partialName(name))) << name;
    }
    std::string list;
    for (int k = 1; k <= 122; ++k) list += pkg.versions[k] + "\n";
    EXPECT_EQ(readAll(dataDir() + "crc.bin"), list);
    EXPECT_EQ(plat::Prefs::getInt("updated"), 1);
  }

  // An update check that offers the update, accepted, run to its end.
  void acceptedUpdateRun() {
    screen->checkForUpdates();
    ASSERT_TRUE(stepUntil([&] { return screen->acceptUpdate; }));
    answer(lang::OK);
    ASSERT_TRUE(stepUntil([&] { return !screen->acceptUpdate; }));
    ASSERT_TRUE(stepUntil([&] { return !screen->downloadingMap; }));
  }

  // Of the paths a server was asked for, those of data files other than the check
  // file and the version list.
  static std::vector<std::string> dataFilesIn(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths)
      if (p != "/guide/current.txt" && p != "/guide/data1/crc.bin") out.push_back(p);
    return out;
  }

  MiniPackage pkg;
  Screen* screen = nullptr;
  tvtest::ScratchDir base_{"download-run"};
  int port_ = 0;
  std::string basePath_ = "/guide/";
};

// Runs against the project's in-process test server, whose faults can change at
// any moment.
class LocalRun : public DownloadRun {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started());
    servePort(server.port());
    DownloadRun::SetUp();
  }
  std::vector<std::string> dataRequests() const { return dataFilesIn(server.paths()); }
  PackageServer server{wwwDir()};
};

// Runs against tarvolen-server serving the package folder. Its faults are set per
// path in its settings file, so changing them starts a new server (on a new port).
class ServerRun : public DownloadRun {
 protected:
  void SetUp() override {
    DownloadRun::SetUp();
    ASSERT_TRUE(startServer({}));
  }
  void TearDown() override {
    server.reset();
    DownloadRun::TearDown();
  }

  // `faults`: request path -> fault name; the stall faults stay silent `stallSeconds`.
  bool startServer(const std::map<std::string, std::string>& faults, int stallSeconds = 2) {
    return startServerOn(packageDir(), faults, stallSeconds);
  }
  bool startServerOn(const std::string& root, const std::map<std::string, std::string>& faults,
                     int stallSeconds = 2) {
    server.reset();
    const std::string ini = base_.file("server.ini");
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << "[server]\nbase_path = /guide/\nstall_seconds = " << stallSeconds
        << "\n[comments]\ndatabase = " << base_.file("comments.sqlite") << "\n[faults]\n";
    for (const auto& [path, fault] : faults) out << path << " = " << fault << "\n";
    out.close();
    clearLog();
    server = std::make_unique<tvtest::LocalServer>(
        std::vector<std::string>{"--root", root, "--settings", ini}, logFile());
    if (!server->ok()) {
      ADD_FAILURE() << "tarvolen-server: " << server->error();
      return false;
    }
    servePort(server->port());
    // A connectivity probe of the start screen that met the old server while it was
    // being stopped leaves the screen offline, as a lost network would: probe the new
    // one, as the screen does when the user comes back to it.
    if (screen) {
      screen->checkInternet(false);
      if (!stepUntil([&] { return screen->www.isDone() && !screen->internet.empty(); }, 10)) {
        ADD_FAILURE() << "the connectivity probe of the new server did not end";
        return false;
      }
    }
    return true;
  }

  // The paths asked for since the log was cleared (the server logs "METHOD PATH STATUS").
  std::vector<std::string> paths() const {
    std::vector<std::string> out;
    for (const std::string& line : dataserver::splitLines(readAll(logFile()))) {
      size_t a = line.find(' '), b = line.rfind(' ');
      if (a != std::string::npos && b > a) out.push_back(line.substr(a + 1, b - a - 1));
    }
    return out;
  }
  std::vector<std::string> dataRequests() const { return dataFilesIn(paths()); }
  // The data files asked for below the data folder `folder`, other than its version list.
  std::vector<std::string> dataRequestsOf(const std::string& folder) const {
    std::vector<std::string> out;
    const std::string prefix = basePath_ + folder + "/";
    for (const std::string& p : paths())
      if (p.rfind(prefix, 0) == 0 && p != prefix + "crc.bin") out.push_back(p);
    return out;
  }
  void clearLog() { std::ofstream(logFile(), std::ios::trunc); }
  std::string logFile() const { return base_.file("server.log"); }

  std::unique_ptr<tvtest::LocalServer> server;
};

// Python's static web server on a port the system picks, serving `root`.
class PythonServer {
 public:
  explicit PythonServer(const std::string& root) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                          "--directory", root.c_str(), nullptr};
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    // "Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ..."
    std::string line;
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fds[0]);
    size_t p = line.find(" port ");
    if (p != std::string::npos) port_ = std::atoi(line.c_str() + p + 6);
  }
  ~PythonServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int st;
      ::waitpid(pid_, &st, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string basePath_ = "/guide/";
};

}  // namespace dltest
