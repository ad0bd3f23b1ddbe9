// ctest-label: engine
#include "platform/device/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using plat::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tv_prefs_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/prefs.xml";
  }
  void TearDown() override {
    Prefs::setBeforeRenameHookForTest(nullptr);
    Prefs::open("");
    fs::remove_all(dir);
  }
  // Runs `work` in a child process that is then killed (SIGKILL), unless `work`
  // killed it first; returns once the child is gone.
  static void runKilled(const std::function<void()>& work) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      work();
      raise(SIGKILL);
      _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
  }
  void write(const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string dir, path;
};

}  // namespace

TEST_F(PrefsTest, ValuesRoundTripThroughTheFile) {
  Prefs::open(path);
  Prefs::setInt("askCounter", 3);
  Prefs::setFloat("zoom", 12.3f);
  Prefs::setFloat("tiny", 1e-7f);
  Prefs::setString("author", "Ελένη <\"&'>\nline two\t|");
  Prefs::setString("Menu^Name", "");
  Prefs::setInt("gone", 1);
  Prefs::deleteKey("gone");
  ASSERT_TRUE(Prefs::save());
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("askCounter"), 3);
  EXPECT_EQ(Prefs::getFloat("zoom"), 12.3f);
  EXPECT_EQ(Prefs::getFloat("tiny"), 1e-7f);
  EXPECT_EQ(Prefs::getString("author"), "Ελένη <\"&'>\nline two\t|");
  EXPECT_TRUE(Prefs::hasKey("Menu^Name"));
  EXPECT_FALSE(Prefs::hasKey("gone"));
  // A key read as another type gives the fallback; setting it with another type replaces it.
  EXPECT_EQ(Prefs::getInt("zoom", -1), -1);
  Prefs::setString("askCounter", "x");
  EXPECT_EQ(Prefs::getInt("askCounter", 7), 7);
  EXPECT_EQ(Prefs::getString("askCounter"), "x");
}

// Keys and texts with every character that needs escaping in the file (markup,
// quotes, control characters a reader would turn into spaces, non-ASCII) come back
// as they were stored; a text ends at a NUL byte.
TEST_F(PrefsTest, EveryCharacterOfKeysAndTextsSurvivesTheFile) {
  std::string all;
  for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
  struct Case {
    std::string key, value, readBack;
  };
  const Case cases[] = {
      {"all", all, all},
      {all, "key of every character", "key of every character"},
      {"lines", "\r\n\t end\n", "\r\n\t end\n"},
      {"entities", "&amp; &lt; \"'\"", "&amp; &lt; \"'\""},
      {"greek", "Καλημέρα ☀", "Καλημέρα ☀"},
      {"nul", std::string("before\0after", 12), "before"},
      {"empty", "", ""},
  };
  Prefs::open(path);
  for (const Case& c : cases) Prefs::setString(c.key, c.value);
  ASSERT_TRUE(Prefs::save(false));
  Prefs::open(path);
  for (const Case& c : cases) {
    EXPECT_TRUE(Prefs::hasKey(c.key)) << c.key;
    EXPECT_EQ(Prefs::getString(c.key, "missing"), c.readBack) << c.key;
  }
  Prefs::deleteAll();
  ASSERT_TRUE(Prefs::save());
  Prefs::open(path);
  EXPECT_FALSE(Prefs::hasKey("all"));
}

TEST_F(PrefsTest, AProcessKilledBetweenWritingAndRenamingLeavesTheOldStore) {
  Prefs::open(path);
  Prefs::setInt("version", 1);
  ASSERT_TRUE(Prefs::save());

  runKilled([] {
    Prefs::setInt("version", 2);
    Prefs::setString("half", "written");
    Prefs::setBeforeRenameHookForTest([] { raise(SIGKILL); });
    Prefs::save();
    _exit(0);  // not reached
  });
  EXPECT_TRUE(fs::exists(path + ".tmp"));  // the new store was written, never renamed

  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("version"), 1);
  EXPECT_FALSE(Prefs::hasKey("half"));
  // The next save replaces the leftover temporary file.
  Prefs::setInt("version", 3);
  ASSERT_TRUE(Prefs::save());
  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("version"), 3);
}

// A save without the flush to the disk (the many saves of a download run) replaces
// the file all the same: a process killed after it returned keeps the new store, one
// killed before its rename keeps the old one.
TEST_F(PrefsTest, AQuickSaveSurvivesAKilledProcessLikeADurableOne) {
  struct Case {
    bool durable;
    bool killBeforeRename;
    int expected;
  };
  for (const Case& c : {Case{false, false, 2}, Case{false, true, 1}, Case{true, false, 2}}) {
    SCOPED_TRACE(std::string(c.durable ? "durable" : "quick") + (c.killBeforeRename ? ", killed before the rename" : ""));
    Prefs::open(path);
    Prefs::setInt("version", 1);
    ASSERT_TRUE(Prefs::save());
    runKilled([&c] {
      Prefs::setInt("version", 2);
      if (c.killBeforeRename) Prefs::setBeforeRenameHookForTest([] { raise(SIGKILL); });
      Prefs::save(c.durable);
    });
    Prefs::open(path);
    EXPECT_EQ(Prefs::getInt("version"), c.expected);
    EXPECT_EQ(fs::exists(path + ".tmp"), c.killBeforeRename);
  }
}

TEST_F(PrefsTest, UnreadableOrTruncatedFilesStartEmptyWithAWarning) {
  const std::string cases[] = {
      "<?xml version=\"1.0\"?>\n<prefs>\n  <int key=\"a\" value=\"1\" />\n  <str",  // truncated
      std::string("\x00\xff\xfe garbage", 12),                                     // not XML
      "<other/>",                                                                  // wrong root
  };
  for (const std::string& text : cases) {
    write(text);
    testing::internal::CaptureStderr();
    Prefs::open(path);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_NE(err.find("warning"), std::string::npos) << err;
    EXPECT_NE(err.find(path), std::string::npos) << err;
  }
  // A folder where the file should be cannot be read either, nor written over.
  fs::remove(path);
  fs::create_directory(path);
  testing::internal::CaptureStderr();
  Prefs::open(path);
  EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::Unreplaceable);
  EXPECT_TRUE(fs::is_directory(path));
  Prefs::setInt("a", 1);
  EXPECT_FALSE(Prefs::save());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("warning"), std::string::npos);
}

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a guide keeps: a favourite, the language, the record of an installed file.
void guideValues(int zoom) {
  Prefs::setInt("f2000000017", 1);
  Prefs::setInt("language", 3);
  Prefs::setString("_map.bin", "b769b23a-154");
  Prefs::setString("views", "43.7^7.42^14");
  Prefs::setInt("zoom", zoom);
}

}  // namespace

// One changed byte makes the file unreadable; it is kept aside, never written over,
// and the copy the save before the last one kept is read instead.
TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyIsRead) {
  const struct {
    const char* name;
    const char* find;  // the first occurrence of this is damaged
    size_t at;         // at this offset within it
    char to;
  } cases[] = {{"an entry's name", "<int", 1, '\x01'},
               {"a quote", "value=\"", 6, '\x01'},
               {"an entry's end", " />", 1, 'x'},
               {"the root's closing tag", "</prefs>", 6, 'x'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    Prefs::open(path);
    guideValues(12);
    ASSERT_TRUE(Prefs::save());
    EXPECT_FALSE(fs::exists(path + ".bak")) << "the first save has no file before it";
    Prefs::setInt("zoom", 15);
    ASSERT_TRUE(Prefs::save());
    ASSERT_TRUE(fs::exists(path + ".bak"));

    std::string bytes = readAll(path);
    const size_t at = bytes.find(c.find);
    ASSERT_NE(at, std::string::npos);
    bytes[at + c.at] = c.to;
    write(bytes);
    testing::internal::CaptureStderr();
    Prefs::open(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("warning"), std::string::npos);
    EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::Copy);
    EXPECT_EQ(Prefs::getInt("f2000000017"), 1);
    EXPECT_EQ(Prefs::getInt("language"), 3);
    EXPECT_EQ(Prefs::getString("_map.bin"), "b769b23a-154");
    EXPECT_EQ(Prefs::getInt("zoom"), 12) << "the copy is the file the last save replaced";
    EXPECT_EQ(Prefs::keptAside(), path + ".damaged");
    EXPECT_EQ(readAll(path + ".damaged"), bytes);

    // The next saves write the store anew and keep the damaged file as it is.
    Prefs::setInt("zoom", 16);
    ASSERT_TRUE(Prefs::save());
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(readAll(path + ".damaged"), bytes);
    Prefs::open(path);
    EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::File);
    EXPECT_EQ(Prefs::getInt("zoom"), 16);
    EXPECT_EQ(Prefs::getInt("f2000000017"), 1);
  }
}

// The copy is a store that reached the disk: a quick save (without `durable`) never
// becomes it, since a power cut may lose its bytes and a copy shares them. A run of
// quick saves thus keeps the copy of the durable save before it.
TEST_F(PrefsTest, TheCopyIsTheLastStoreThatReachedTheDisk) {
  const struct {
    const char* name;
    std::vector<bool> durable;  // one save per element, the zoom 1, 2, 3, ...
    int copyZoom;               // the zoom of the store the copy holds after them
  } cases[] = {
      {"durable saves", {true, true, true}, 2},
      {"quick saves after a durable one", {true, false, false}, 1},
      {"a durable save after quick ones", {true, false, false, true}, 1},
      {"two durable saves after quick ones", {true, false, true, true}, 3},
      {"a quick save after durable ones", {true, true, false}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    Prefs::open(path);
    guideValues(0);
    for (size_t i = 0; i < c.durable.size(); ++i) {
      Prefs::setInt("zoom", static_cast<int>(i + 1));
      ASSERT_TRUE(Prefs::save(c.durable[i]));
    }
    write("<prefs><int");
    testing::internal::CaptureStderr();
    Prefs::open(path);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::Copy);
    EXPECT_EQ(Prefs::getInt("zoom"), c.copyZoom);
    EXPECT_EQ(Prefs::getInt("language"), 3);
  }
}

// A store read at the start counts as on the disk: the first save keeps it.
TEST_F(PrefsTest, AQuickSaveKeepsTheStoreReadAtTheStartAsTheCopy) {
  Prefs::open(path);
  guideValues(7);
  ASSERT_TRUE(Prefs::save(false));
  Prefs::open(path);  // a later start reads it
  Prefs::setInt("zoom", 8);
  ASSERT_TRUE(Prefs::save(false));
  Prefs::setInt("zoom", 9);
  ASSERT_TRUE(Prefs::save(false));
  write("<prefs><int");
  testing::internal::CaptureStderr();
  Prefs::open(path);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::Copy);
  EXPECT_EQ(Prefs::getInt("zoom"), 7);
}
TEST_F(PrefsTest, ADamagedFileWithoutACopyIsKeptAsideAndNeverWrittenOver) {
  Prefs::open(path);
  guideValues(12);
  ASSERT_TRUE(Prefs::save());
  std::string bytes = readAll(path);
  bytes[bytes.find("</prefs>") + 6] = 'x';
  write(bytes);
  // An older damaged file keeps its name too.
  std::ofstream(path + ".damaged") << "older";
  testing::internal::CaptureStderr();
  Prefs::open(path);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Prefs::openedFrom(), Prefs::Source::Nothing);
  EXPECT_FALSE(Prefs::hasKey("language"));
  EXPECT_EQ(Prefs::keptAside(), path + ".damaged.2");
  Prefs::setInt("language", 1);
  ASSERT_TRUE(Prefs::save());
  ASSERT_TRUE(Prefs::save());
  EXPECT_EQ(readAll(path + ".damaged.2"), bytes);
  EXPECT_EQ(readAll(path + ".damaged"), "older");
  Prefs::open(path);
  EXPECT_EQ(Prefs::getInt("language"), 1);
}

TEST_F(PrefsTest, ValuesThatDoNotParseAreSkipped) {
  write("<prefs><int key=\"a\" value=\"12x\"/><float key=\"b\" value=\"1,5\"/>"
        "<int key=\"c\" value=\"4\"/><float key=\"d\" value=\"2.5\"/></prefs>");
  Prefs::open(path);
  EXPECT_FALSE(Prefs::hasKey("a"));
  EXPECT_FALSE(Prefs::hasKey("b"));
  EXPECT_EQ(Prefs::getInt("c"), 4);
  EXPECT_EQ(Prefs::getFloat("d"), 2.5f);
}
