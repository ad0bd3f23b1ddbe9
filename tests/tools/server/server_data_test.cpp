// ctest-label: pack
// The package folder over HTTP: data files as the app's raw client reads them, the
// check file's folder, the message file, tiles, photos, the weather, refused paths.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>

#include "platform/codec/image.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using tvtest::HttpAnswer;

namespace {

// Each byte comes from one step of a linear congruential generator: seed 1 becomes 1103527590,
// whose bits 16 to 23 give 0xC6. The unsigned arithmetic wraps, so the same size and seed give the
// same bytes on each run, while different seeds let a test notice one file served in place of
// another.
std::string binaryBytes(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s[i] = static_cast<char>(seed >> 16);
  }
  return s;
}

// A package folder: check file naming data folder "v7", the files at its top.
struct Package {
  // Must stay declared before root, whose initializer calls dir.path(); members are built in
  // declaration order.
  tvtest::ScratchDir dir{"srv"};
  fs::path root = dir.path() / "pkg";
  Package() {
    // The data folder is the second line, v7. No folder of that name is created, so a request
    // under /v7/ succeeds only if the server drops that part of the path.
    dir.write("pkg/current.txt", "old\nv7\n");
    dir.write("pkg/crc.bin", "1a2b3c\n4d5e6f\n");
    dir.write("pkg/lang.bin", binaryBytes(5000, 1));
    dir.write("pkg/map.bin", binaryBytes(1 << 20, 2));
    dir.write("pkg/pb 1.bin", binaryBytes(300, 3));
    dir.write("pkg/tarvolen/messages.txt", "<id>3</id>\n<text-EN>Hello</text-EN>\n");
    dir.write("pkg/tiles/12/2048/1400.png", binaryBytes(700, 4));
    dir.write("pkg/photos/12/3456/789_ab.jpg", binaryBytes(900, 5));
    // Lies beside pkg, one level above the served root. The refusal test searches the answers for
    // this text.
    dir.write("secret.txt", "outside the package");
  }
  std::vector<std::string> args() const { return {"--root", root.string()}; }
  std::string log() const { return dir.file("server.log"); }
};

HttpAnswer get(const tvtest::LocalServer& s, const std::string& p) { return tvtest::httpGet(s.port(), p); }

}  // namespace

// Byte for byte what the app's data client needs: "HTTP/1.1 200 OK", one single-space
// Content-Length, no chunked encoding, the body, and the connection closed after it.
TEST(ServerData, DataFileAnswerIsWhatTheRawClientReads) {
  Package pkg;
  tvtest::LocalServer server(pkg.args(), pkg.log());
  ASSERT_TRUE(server.ok()) << server.error();
  // Three sizes, from 300 bytes to 1 MiB, and one name with a space in it.
  for (const char* file : {"lang.bin", "map.bin", "pb 1.bin"}) {
    const std::string body = tvtest::ScratchDir::read((pkg.root / file).string());
    const auto r = tvtest::exchange(server.port(), tvtest::appRequest("127.0.0.1", std::string("/tarvolen/data/v7/") + file));
    EXPECT_TRUE(r.closed) << file << ": connection left open";
    const size_t end = r.bytes.find("\r\n\r\n");
    // Has to stop the test: with npos the substr calls below would cut at wrapped positions.
    ASSERT_NE(end, std::string::npos) << file;
    // The + 2 keeps the line break of the last header line, so the search for "\r\nContent-Length:
    // N\r\n" also matches when that header comes last.
    const std::string header = r.bytes.substr(0, end + 2);
    EXPECT_EQ(header.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << header;
    EXPECT_NE(header.find("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos) << header;
    // Searching again from one character past the first hit finds a repeated header; the check
    // above has already dealt with a missing one.
    EXPECT_EQ(header.find("Content-Length", header.find("Content-Length") + 1), std::string::npos) << header;
    EXPECT_EQ(header.find("chunked"), std::string::npos) << header;
    EXPECT_EQ(tvtest::announcedLength(header), static_cast<long>(body.size()));
    // Compared inside EXPECT_TRUE so that a failure does not print up to a megabyte of binary from
    // each side.
    EXPECT_TRUE(r.bytes.substr(end + 4) == body) << file << ": body differs";
  }
}

// Covers how a path becomes a file: the folder named by the check file is dropped, a folder that
// really exists is used as it is, and anything else is 404. A null body in the table means that
// only the status is checked.
TEST(ServerData, ServesTheCheckFileVersionListAndFolders) {
  Package pkg;
  // The check file does not name v9, so this file is reached only through its real folder.
  pkg.dir.write("pkg/v9/extra.bin", "in a real folder");
  tvtest::LocalServer server(pkg.args(), pkg.log());
  ASSERT_TRUE(server.ok()) << server.error();
  const struct { const char* path; int status; const char* body; } cases[] = {
      {"/tarvolen/data/current.txt", 200, "old\nv7\n"},
      {"/tarvolen/data/v7/crc.bin", 200, "1a2b3c\n4d5e6f\n"},
      {"/tarvolen/data/crc.bin", 200, "1a2b3c\n4d5e6f\n"},
      {"/tarvolen/data/v9/extra.bin", 200, "in a real folder"},
      {"/tarvolen/data/old/crc.bin", 404, nullptr},  // only the current folder is dropped
      {"/tarvolen/data/v7/nothing.bin", 404, nullptr},
      {"/tarvolen/data/v7/", 404, nullptr},
      {"/elsewhere/crc.bin", 404, nullptr},
  };
  for (const auto& c : cases) {
    const HttpAnswer a = get(server, c.path);
    EXPECT_EQ(a.status, c.status) << c.path;
    if (c.body != nullptr) {
      EXPECT_EQ(a.body, c.body) << c.path;
    }
  }
  // Another base path, from the command line.
  std::vector<std::string> args = pkg.args();
  // The given base path replaces the default one: /guide/v7/crc.bin is found, and the same file
  // under /tarvolen/data/ is now 404.
  args.insert(args.end(), {"--base-path", "/guide/"});
  tvtest::LocalServer other(args, pkg.log());
  ASSERT_TRUE(other.ok()) << other.error();
  EXPECT_EQ(get(other, "/guide/v7/crc.bin").status, 200);
  EXPECT_EQ(get(other, "/tarvolen/data/v7/crc.bin").status, 404);
}

// Expects 403 rather than 404, so a refusal can be told from a file that is merely absent. The raw
// answer is kept because the leak check looks through header and body alike.
TEST(ServerData, RefusesPathsOutsideTheFolder) {
  Package pkg;
  // The request for link.bin has nothing odd in its text; only following the link shows that it
  // leads out of the root.
  fs::create_symlink(pkg.dir.path() / "secret.txt", pkg.root / "link.bin");
  tvtest::LocalServer server(pkg.args(), pkg.log());
  ASSERT_TRUE(server.ok()) << server.error();
  // The forms are plain and percent-encoded dots and slashes in both letter cases, the symlink, an
  // empty segment, a name starting with a dot, a backslash, and climbs from the tile and photo
  // prefixes. The fixture writes no comments.sqlite, so that refusal cannot depend on the
  // fixture's files.
  for (const char* p : {"/tarvolen/data/../secret.txt", "/tarvolen/data/v7/../../secret.txt",
                        "/tarvolen/data/%2e%2e/secret.txt", "/tarvolen/data/..%2fsecret.txt",
                        "/tarvolen/data/v7/%2E%2E%2F%2E%2E%2Fsecret.txt", "/tarvolen/data/link.bin",
                        "/tarvolen/data//secret.txt", "/tarvolen/data/.server/comments.sqlite",
                        "/tarvolen/data/..\\secret.txt", "/hot/../../secret.txt", "/photos/../secret.txt"}) {
    const auto r = tvtest::exchange(server.port(), tvtest::appRequest("127.0.0.1", p));
    HttpAnswer a;
    ASSERT_TRUE(tvtest::parseAnswer(r.bytes, a)) << p;
    EXPECT_EQ(a.status, 403) << p;
    EXPECT_EQ(r.bytes.find("outside the package"), std::string::npos) << p;
  }
}

TEST(ServerData, ServesMessagesTilesAndPhotos) {
  Package pkg;
  tvtest::LocalServer server(pkg.args(), pkg.log());
  ASSERT_TRUE(server.ok()) << server.error();
  EXPECT_EQ(get(server, "/tarvolen/messages.txt").body, "<id>3</id>\n<text-EN>Hello</text-EN>\n");

  const std::string tile = tvtest::ScratchDir::read((pkg.root / "tiles/12/2048/1400.png").string());
  // The three tile addresses share the one tiles folder of the package. The tile is noise, not a
  // real PNG, so the image/png type cannot come from its contents.
  for (const char* base : {"/topo/", "/hot/", "/osmfr/"}) {
    const HttpAnswer a = get(server, std::string(base) + "12/2048/1400.png");
    EXPECT_EQ(a.status, 200) << base;
    EXPECT_TRUE(a.body == tile) << base;
    EXPECT_NE(a.header.find("Content-Type: image/png"), std::string::npos);
    const HttpAnswer missing = get(server, std::string(base) + "12/2048/1401.png");
    EXPECT_EQ(missing.status, 404);
    EXPECT_NE(missing.body.find("404 Not Found"), std::string::npos);
    EXPECT_EQ(get(server, std::string(base) + "12/x/1400.png").status, 404);
  }

  // The package's own photo, else a made-up JPEG: the same for the same code.
  EXPECT_TRUE(get(server, "/photos/12/3456/789_ab.jpg").body ==
              tvtest::ScratchDir::read((pkg.root / "photos/12/3456/789_ab.jpg").string()));
  // The package has no such photo, so this answer is generated. It must decode as a picture,
  // repeat exactly for the same code and differ for another code; a path without the code part is
  // 404 and gets no picture.
  const HttpAnswer made = get(server, "/photos/7/1234/5678_cd_b.jpg");
  ASSERT_EQ(made.status, 200);
  plat::codec::Image img;
  EXPECT_TRUE(plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(made.body.data()), made.body.size(), img, plat::codec::kLargestPicture));
  EXPECT_GT(img.width, 100);
  EXPECT_TRUE(get(server, "/photos/7/1234/5678_cd_b.jpg").body == made.body);
  EXPECT_FALSE(get(server, "/photos/7/1234/9999_cd.jpg").body == made.body);
  EXPECT_EQ(get(server, "/photos/7/1234.jpg").status, 404);
}

TEST(ServerData, WeatherForecastForThePosition) {
  Package pkg;
  // Fixes the server's clock, so the expected period times and the comparison of two answers do
  // not depend on when the test runs.
  pkg.dir.write("server.ini", "[weather]\nnow = 2025-06-01T10:30:00\n");
  std::vector<std::string> args = pkg.args();
  args.insert(args.end(), {"--settings", pkg.dir.file("server.ini")});
  tvtest::LocalServer server(args, pkg.log());
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string q = "/data/2.5/forecast?lat=37.05&lon=24.05&mode=xml&units=metric&cnt=7&APPID=00112233445566778899aabbccddeeff";
  const HttpAnswer a = get(server, q);
  ASSERT_EQ(a.status, 200);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(a.body.c_str()));
  // What the app reads: the forecast's children are the periods (from, to as its
  // first two attributes), and each "time" element's details by attribute position.
  const std::set<std::string> icons{"01d", "01n", "02d", "02n", "03d", "03n", "04d", "04n", "09d",
                                    "09n", "10d", "10n", "11d", "11n", "13d", "13n", "50d", "50n"};
  int periods = 0;
  // The first period is the one already running at the fixed time: 10:30 lies in the period that
  // began at 09:00.
  std::string expectFrom = "2025-06-01T09:00:00";
  for (pugi::xml_node t : doc.child("weatherdata").child("forecast").children()) {
    ++periods;
    ASSERT_STREQ(t.name(), "time");
    // Returns the attribute at position i, counted from 0. Past the last one it returns pugixml's
    // null attribute, whose name and value are empty strings, so a missing attribute fails a
    // comparison instead of crashing.
    auto attr = [](pugi::xml_node n, int i) {
      pugi::xml_attribute a = n.first_attribute();
      while (i-- > 0 && a) a = a.next_attribute();
      return a;
    };
    EXPECT_STREQ(attr(t, 0).name(), "from");
    EXPECT_STREQ(attr(t, 1).name(), "to");
    EXPECT_EQ(std::string(attr(t, 0).value()), expectFrom);
    // Each period must start where the one before it ended, so a gap or an overlap fails on the
    // next round.
    expectFrom = attr(t, 1).value();
    EXPECT_STREQ(attr(t.child("symbol"), 2).name(), "var");
    EXPECT_TRUE(icons.count(attr(t.child("symbol"), 2).value())) << attr(t.child("symbol"), 2).value();
    EXPECT_STREQ(attr(t.child("windDirection"), 0).name(), "deg");
    EXPECT_STREQ(attr(t.child("windSpeed"), 0).name(), "mps");
    EXPECT_STREQ(attr(t.child("temperature"), 1).name(), "value");
    EXPECT_STREQ(attr(t.child("humidity"), 0).name(), "value");
    // A missing attribute yields -999, which the lower bound rejects.
    const double temp = attr(t.child("temperature"), 1).as_double(-999);
    EXPECT_GT(temp, -40);
    EXPECT_LT(temp, 50);
  }
  // Also catches a missing forecast element, for which the loop above runs no rounds and checks
  // nothing.
  EXPECT_EQ(periods, 7);
  EXPECT_EQ(doc.select_nodes("//time").size(), 7u);
  EXPECT_EQ(get(server, q).body, a.body) << "same position and time, same forecast";
  EXPECT_NE(get(server, "/data/2.5/forecast?lat=40.1&lon=24.05&cnt=7").body, a.body);
  // A latitude that is not a number and one beyond 90 degrees are both bad requests.
  EXPECT_EQ(get(server, "/data/2.5/forecast?lat=north&lon=24.05").status, 400);
  EXPECT_EQ(get(server, "/data/2.5/forecast?lat=95&lon=24.05").status, 400);
}

// Each case has one mistake, and its message must contain the given fragment, which names the
// option, key or value at fault. A bare failure result is not enough.
TEST(ServerData, BadCommandLinesAndSettingsEndWithAMessage) {
  Package pkg;
  pkg.dir.write("bad-key.ini", "[server]\ncolour = blue\n");
  pkg.dir.write("bad-fault.ini", "[faults]\n/tarvolen/data/v7/crc.bin = explode\n");
  // Above 65535, the largest TCP port.
  pkg.dir.write("bad-port.ini", "[server]\nport = 70000\n");
  pkg.dir.write("bad-time.ini", "[weather]\nnow = tomorrow\n");
  pkg.dir.write("bad-wait.ini", "[server]\nrequest_seconds = 0\n");
  const std::string root = pkg.root.string();
  const struct { std::vector<std::string> args; const char* says; } cases[] = {
      {{}, "--root"},
      {{"--root", pkg.dir.file("none")}, "does not exist"},
      {{"--root", root, "--port", "http"}, "--port"},
      {{"--root", root, "--colour", "blue"}, "unknown option"},
      {{"--root", root, "--settings", pkg.dir.file("none.ini")}, "cannot read"},
      {{"--root", root, "--settings", pkg.dir.file("bad-key.ini")}, "colour"},
      {{"--root", root, "--settings", pkg.dir.file("bad-fault.ini")}, "explode"},
      {{"--root", root, "--settings", pkg.dir.file("bad-port.ini")}, "port"},
      {{"--root", root, "--settings", pkg.dir.file("bad-time.ini")}, "now"},
      {{"--root", root, "--settings", pkg.dir.file("bad-wait.ini")}, "request_seconds"},
      {{"--root", root, "--base-path", "data"}, "base_path"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(tvtest::runServerToEnd(c.args, &err), 1) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}
