// A scratch data folder for a whole test program whose tests run steps of the main
// controller that write into the data folder (its disable step saves the offline
// view queue "offV"). Without one the holder is empty and such a file lands in the
// working directory, the build folder. A program registers it once, at namespace
// scope, and a test that sets its own data folder still may:
//   const auto* const kDataFolder = tvtest::scratchDataFolder("comments");
// Header-only: it reaches the state floor's data folder, which the tests that
// include it link through their room.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "state/data_folder.h"
#include "support/scratch_dir.h"

namespace tvtest {

class ScratchDataFolder : public ::testing::Environment {
 public:
  explicit ScratchDataFolder(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    dir_ = std::make_unique<ScratchDir>(tag_);
    datafolder::set(dir_->str());
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::string tag_;
  std::unique_ptr<ScratchDir> dir_;
};

// Registers the program's scratch data folder; gtest owns it.
inline ::testing::Environment* scratchDataFolder(const std::string& tag) {
  return ::testing::AddGlobalTestEnvironment(new ScratchDataFolder(tag));
}

}  // namespace tvtest
