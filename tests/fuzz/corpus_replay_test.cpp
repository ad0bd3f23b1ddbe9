// ctest-label: fuzz
// Every file of every fuzz target's committed corpus fed to the target's function,
// without libFuzzer: the readers return on each (no crash, no sanitizer report under
// the sanitizer build). A target without corpus files, or a corpus folder without
// its target, would let inputs go unreplayed, so both are failures too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/registry.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> corpusFiles(const std::string& target) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(tvfuzz::corpusRoot()) / target, ec))
    if (e.is_regular_file(ec)) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Replay : public ::testing::TestWithParam<tvfuzz::Target> {};

TEST_P(Replay, EveryCorpusFileReturns) {
  const tvfuzz::Target t = GetParam();
  const std::vector<std::string> files = corpusFiles(t.name);
  ASSERT_FALSE(files.empty()) << "no corpus in " << tvfuzz::corpusRoot() << "/" << t.name;
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    const std::vector<uint8_t> bytes = bytesOf(f);
    EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0);
  }
  // The empty input too: every reader meets empty files.
  EXPECT_EQ(t.run(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(tvfuzz::targets()),
                         [](const ::testing::TestParamInfo<tvfuzz::Target>& i) { return std::string(i.param.name); });

TEST(Corpus, EveryFolderHasItsTarget) {
  std::vector<std::string> names;
  for (const tvfuzz::Target& t : tvfuzz::targets()) names.push_back(t.name);
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(tvfuzz::corpusRoot(), ec)) {
    if (!e.is_directory(ec)) continue;
    const std::string folder = e.path().filename().string();
    EXPECT_NE(std::find(names.begin(), names.end(), folder), names.end()) << "corpus without a target: " << folder;
  }
}

}  // namespace
