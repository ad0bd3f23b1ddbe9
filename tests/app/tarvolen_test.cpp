// ctest-label: engine
// The tarvolen program, run as a separate process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
  int code = -1;
  std::string out, err;
};

class Tarvolen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tv_app_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string file(const std::string& name, const std::string& text) {
    std::string p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  static std::string slurp(const std::string& p) {
    std::ifstream f(p);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  Result run(const std::string& args) {
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + TARVOLEN_BINARY_DIR +
                      "/app/tarvolen " + args + " >" + dir + "/out 2>" + dir + "/err";
    int st = std::system(cmd.c_str());
    Result r;
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = slurp(dir + "/out");
    r.err = slurp(dir + "/err");
    return r;
  }
  std::string dir;
};

}  // namespace

TEST_F(Tarvolen, HeadlessRunOfThirtyFramesExitsCleanly) {
  std::string script = file("s.txt", "1 tap 10 10\n2 key menu\n3 gps 43.7 7.4\n5 reach none\n6 answer OK\n");
  std::string gpx = file("t.gpx", "<gpx><trk><trkseg><trkpt lat=\"43.7\" lon=\"7.4\"/></trkseg></trk></gpx>");
  std::string settings = file("set.xml", "<settings><device language=\"el\"/></settings>");
  Result r = run("--headless --frames 30 --data " + dir + "/data --script " + script + " --gps " + gpx +
                 " --settings " + settings + " --profile tablet");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(dir + "/data"));
  // The scripted answer found no dialog: a warning naming the line, not a failure.
  EXPECT_NE(r.err.find(script + ":5: no open dialog has a button \"OK\""), std::string::npos) << r.err;
}

TEST_F(Tarvolen, UsageErrorsExitWithTwo) {
  for (const char* args : {"--bogus", "--frames", "--frames ten", "--profile watch", "--headless=yes", "--paced"}) {
    Result r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find("usage: tarvolen"), std::string::npos) << args;
  }
  Result h = run("--help");
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.out.find("--screenshot-dir DIR"), std::string::npos);
}

TEST_F(Tarvolen, BadInputFilesGiveOneErrorNamingFileAndLine) {
  std::string script = file("bad.txt", "1 tap 1 2\n2 tap 1\n");
  Result r = run("--headless --frames 1 --data " + dir + "/d --script " + script);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "tarvolen: " + script + ":2: usage: tap X Y\n");

  std::string gpx = file("bad.gpx", "<gpx>\n<trk><trkseg>\n<trkpt lat=\"north\" lon=\"1\"/></trkseg></trk></gpx>");
  r = run("--headless --frames 1 --data " + dir + "/d --gps " + gpx);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "tarvolen: " + gpx + ":3: bad latitude \"north\"\n");

  std::string set = file("bad.xml", "<settings>\n<dataServer port=\"x\"/></settings>");
  r = run("--headless --frames 1 --data " + dir + "/d --settings " + set);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "tarvolen: " + set + ":2: dataServer.port: \"x\" is not an integer\n");
}

TEST_F(Tarvolen, WithoutADisplayTheDesktopSaysHowToRun) {
  Result r = run("--frames 1 --data " + dir + "/d");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos);
  EXPECT_NE(r.err.find("xvfb-run"), std::string::npos);
}

namespace {

// Starts a program in a child process with its output in files; -1 if it cannot start.
pid_t start(const std::vector<std::string>& argv, const std::string& out, const std::string& err) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Waits up to `seconds` for the child to end; its wait status, or -1 when it still runs.
int waitFor(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) return st;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

// A virtual X server of the test's own (1280 x 1024), ended with the object.
struct VirtualDisplay {
  pid_t pid = -1;
  std::string name;  // ":N", empty when it did not start
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
      close(fds[0]);
      if (!freopen("/dev/null", "w", stderr)) _exit(127);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~VirtualDisplay() { end(); }
  void end() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

// Waits up to 60 s until the window named Tarvolen is shown on `display`.
bool windowShown(const std::string& display) {
  const std::string look =
      "xwininfo -display " + display + " -name Tarvolen 2>/dev/null | grep -q 'Map State: IsViewable'";
  for (int i = 0; i < 600; ++i) {
    if (std::system(look.c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

// The X server ending under the open window (Xvfb killed, a session logging out):
// the run ends with its own message, through its quit step where it can, not
// through the X library's exit() in the middle of a frame, which tore down shared
// objects under the worker threads (heap corruption, a crash).
TEST_F(Tarvolen, LosingTheDisplayEndsTheDesktopRunThroughItsQuitStep) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb and xwininfo";
  VirtualDisplay x;
  if (x.name.empty()) GTEST_SKIP() << "Xvfb did not start";
  const std::string display = x.name;

  const std::string app = std::string(TARVOLEN_BINARY_DIR) + "/app/tarvolen";
  pid_t pid = start({"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + display, app, "--data",
                     dir + "/data"},
                    dir + "/out", dir + "/err");
  ASSERT_GT(pid, 0);
  // Running: its window is shown on the display (it is shown once it is set up).
  const bool shown = windowShown(display);
  x.end();
  int st = waitFor(pid, 60);
  if (st == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  const std::string err = slurp(dir + "/err");
  ASSERT_TRUE(shown) << err;
  ASSERT_NE(st, -1) << "still running after the display went away\n" << err;
  EXPECT_TRUE(WIFEXITED(st)) << "ended by signal " << (WIFSIGNALED(st) ? WTERMSIG(st) : 0) << "\n" << err;
  // 0 through the quit step; 1 when the loss came while the GL driver was drawing
  // (that ends at once, before anything is torn down).
  const int code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  EXPECT_TRUE(code == 0 || code == 1) << code << "\n" << err;
  EXPECT_NE(err.find("the display went away"), std::string::npos) << err;
}

// The window on a display without direct rendering (Xvfb): the frames go to the
// window's own surface, scaled to fit, with no OpenGL driver loaded (a software one
// cost some 75 MB and a thread per core); a click lands where the window shows the
// control: the first-language choice's English flag chooses English.
TEST_F(Tarvolen, TheWindowShowsTheFrameWithoutAnOpenGLDriverAndTakesClicksWhereItShowsThem) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1 && "
                  "command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs Xvfb, xwininfo and xdotool";
  VirtualDisplay x;
  if (x.name.empty()) GTEST_SKIP() << "Xvfb did not start";
  const std::string app = std::string(TARVOLEN_BINARY_DIR) + "/app/tarvolen";
  pid_t pid = start({"env", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + x.name, app, "--data",
                     dir + "/data"},
                    dir + "/out", dir + "/err");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(windowShown(x.name)) << slurp(dir + "/err");
  // The window's place and size on the display.
  ASSERT_EQ(std::system(("xwininfo -display " + x.name + " -name Tarvolen > " + dir + "/geometry").c_str()), 0);
  const std::string g = slurp(dir + "/geometry");
  auto field = [&g](const std::string& name) {
    const size_t p = g.find(name);
    return p == std::string::npos ? -1 : std::atoi(g.c_str() + p + name.size());
  };
  const int left = field("Absolute upper-left X:"), top = field("Absolute upper-left Y:");
  const int width = field("Width:"), height = field("Height:");
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  // The phone's 720 x 1280 frame fills the window (made with its aspect): the English
  // flag, the middle of the three, is centred at (270, 1030) of the frame.
  const int cx = left + 270 * width / 720, cy = top + 1030 * height / 1280;
  const std::string prefs = dir + "/data/prefs.xml";
  bool english = false;
  for (int i = 0; i < 100 && !english; ++i) {
    std::system(("DISPLAY=" + x.name + " xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy) +
                 " click 1")
                    .c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    english = slurp(prefs).find("\"language\"") != std::string::npos;
  }
  const std::string maps = slurp("/proc/" + std::to_string(pid) + "/maps");
  kill(pid, SIGTERM);
  const int st = waitFor(pid, 30);
  if (st == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_TRUE(english) << "the click on the English flag chose no language";
  EXPECT_NE(slurp(prefs).find("<int key=\"language\" value=\"1\" />"), std::string::npos) << slurp(prefs);
  EXPECT_EQ(maps.find("_dri.so"), std::string::npos) << "an OpenGL driver is loaded";
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << slurp(dir + "/err");
}
