// The program's start: from the process start to its first start-screen frame (a
// first start, headless, from an empty data folder: the language choice with its
// flags, drawn in frame 0, then the program quits the way the app quits), next to
// the floor of a bare process start (`tarvolen --help`). Each run is its own
// process, started without a shell.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TARVOLEN_BINARY_DIR) + "/app/tarvolen";

// Runs the program with `args`, its output sent to /dev/null; true when it exits 0.
bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, kProgram.c_str(), &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Once: frame 0 of a first start is the start screen (its screenshot is written).
bool firstFrameIsTheStartScreen(std::string& error) {
  static const std::string problem = [] {
    const tvtest::ScratchDir dir("bench-start");
    const std::string script = dir.write("script.txt", "0 screenshot first\n");
    if (!run({"--headless", "--frames", "1", "--data", dir.file("data"), "--script", script, "--screenshot-dir",
              dir.file("shots")}))
      return std::string("the program did not run: ") + kProgram;
    if (!fs::is_regular_file(dir.file("shots/first.png")) || fs::file_size(dir.file("shots/first.png")) == 0)
      return std::string("frame 0 wrote no start-screen picture");
    return std::string();
  }();
  error = problem;
  return problem.empty();
}

void BM_FirstStartScreenFrame(benchmark::State& state) {
  std::string error;
  if (!firstFrameIsTheStartScreen(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<tvtest::ScratchDir>("bench-start");
    const std::string data = dir->file("data");
    state.ResumeTiming();
    if (!run({"--headless", "--frames", "1", "--data", data})) {
      state.SkipWithError("the program failed");
      return;
    }
    state.PauseTiming();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStartScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same program started and ended without a frame.
void BM_BareProcessStart(benchmark::State& state) {
  for (auto _ : state)
    if (!run({"--help"})) {
      state.SkipWithError("the program failed");
      return;
    }
}
BENCHMARK(BM_BareProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
