// ctest-label: engine
// The tarvolen program, run as a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
  for (const char* args : {"--bogus", "--frames", "--frames ten", "--profile watch", "--headless=yes"}) {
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
