// Scripted headless runs of the whole program on an installed guide: the sample
// package installed into a fresh data folder as a finished download leaves it (data
// files, per-file preferences, the language chosen), the local server serving the
// package, the settings written by scripts/run-settings.sh exactly as
// scripts/run.sh writes them, and tarvolen run with --headless --script
// --screenshot-dir. Tests that use it declare "// ctest-fixtures: sample-package" (or
// monaco-package, for a run on the package built from the Monaco extract).
// With TARVOLEN_KEEP_SHOTS=DIR the screenshots (and their GUI records) are copied to
// DIR/TAG/ when the run object goes, so that they can be looked at after the test.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/prefs.h"
#include "support/local_server.h"
#include "support/package_install.h"
#include "support/scratch_dir.h"

namespace tvtest {

class MainSceneRun {
 public:
  // `tag` names the scratch folder; `package` the built package (a folder of the build).
  explicit MainSceneRun(const std::string& tag, const std::string& package = "sample-package")
      : dir_(tag), tag_(tag), package_(builtPackage(package)) {}
  ~MainSceneRun() {
    const char* keep = std::getenv("TARVOLEN_KEEP_SHOTS");
    if (!keep || !*keep) return;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::path(keep) / tag_;
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(shots(), to,
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive, ec);
  }

  const std::string& package() const { return package_; }
  bool packageBuilt() const { return std::filesystem::exists(package_ + "/region.txt"); }
  std::string data() const { return dir_.file("data"); }
  std::string shots() const { return dir_.file("shots"); }
  std::string shot(const std::string& name) const { return shots() + "/" + name + ".png"; }
  const ScratchDir& dir() const { return dir_; }

  // Installs the package with the language English chosen; false with a message.
  bool install(std::string* error) {
    plat::Prefs::open(data() + "/prefs.xml");
    plat::Prefs::deleteAll();
    if (!installPackage(package_, data(), error)) return false;
    plat::Prefs::setInt("language", 1);
    plat::Prefs::setInt("updated", 1);
    if (!plat::Prefs::save()) {
      if (error) *error = "cannot write the preferences";
      return false;
    }
    return true;
  }

  // Starts the local server and writes the settings for it; false with a message.
  // `serverArgs` are added to the server's command line (for example "--settings F").
  bool serve(std::string* error, const std::vector<std::string>& serverArgs = {}) {
    std::vector<std::string> args{"--root", package_};
    args.insert(args.end(), serverArgs.begin(), serverArgs.end());
    server_ = std::make_unique<LocalServer>(args, dir_.file("server.log"));
    if (!server_->ok()) {
      if (error) *error = server_->error();
      return false;
    }
    const std::string cmd = "bash " + std::string(TARVOLEN_SOURCE_DIR) + "/scripts/run-settings.sh " + package_ +
                            " " + std::to_string(server_->port()) + " " + settings() + " 2>" + dir_.file("settings.err");
    if (std::system(cmd.c_str()) != 0) {
      if (error) *error = ScratchDir::read(dir_.file("settings.err"));
      return false;
    }
    return true;
  }
  std::string settings() const { return dir_.file("settings.xml"); }

  // Runs the program for `frames` frames with `script`; false with its error output.
  // `extra` is added to the command line as it stands (for example "--gps FILE").
  bool run(const std::string& script, int frames, std::string* error, const std::string& extra = "") {
    const std::string cmd = std::string(TARVOLEN_BINARY_DIR) + "/app/tarvolen --headless --frames " +
                            std::to_string(frames) + " --data " + data() + " --settings " + settings() +
                            " --script " + script + " --screenshot-dir " + shots() + (extra.empty() ? "" : " " + extra) + " >" + dir_.file("out") +
                            " 2>" + dir_.file("err");
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (error) *error = ScratchDir::read(dir_.file("err"));
    return false;
  }

 private:
  ScratchDir dir_;
  std::string tag_;
  std::string package_;
  std::unique_ptr<LocalServer> server_;
};

}  // namespace tvtest
