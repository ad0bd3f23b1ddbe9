// ctest-label: lists
// The comment service client: the signed addresses, the post, the reading of a reply
// with its packaged comments, the view counting online and offline and the sending
// of the offline queue; against a scripted test server and against tarvolen-server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/codec/md5.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "poi/db_comments.h"
#include "startup/intro.h"
#include "support/local_server.h"
#include "support/scratch_data_folder.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"
#include "support/url_query.h"

namespace {

// The controller's disable step writes the offline view queue into the data folder.
const auto* const kDataFolder = tvtest::scratchDataFolder("comments-data");

using Data = DBComments::data;

using tvtest::queryValue;

// Runs the comment client against an in-process server. The handler records requests and picks the
// answers, a test steers it through `reply` and `failPath`, and the helpers below step frames
// until replies are in. SetUp and TearDown also empty or restore the static state the client works
// on, since it outlives a single test.
class CommentClient : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    // Copied before the address and the key are changed, because TearDown assigns this copy back.
    saved = plat::Settings::get();
    ASSERT_TRUE(server.start());
    // A request is recorded before its answer is chosen, so one that gets the 500 still counts for
    // awaitRequests and viewIds. `failPath` is compared first and therefore also overrides the
    // ReadComments reply.
    server.setHandler([this](const tvtest::TestHttpRequest& r) -> std::optional<tvtest::TestHttpResponse> {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(r);
      if (failPath == r.path) return tvtest::TestHttpResponse::text("no", 500, "Internal Server Error");
      if (r.path == "/tarvolen/comments/ReadComments.php") return tvtest::TestHttpResponse::text(reply);
      return tvtest::TestHttpResponse::text("ok\n");
    });
    maServiceAddresses::commentServer = server.url("");
    maServiceAddresses::commentSigning = "tarvolenkey";
    DBComments::comments.clear();
    DBComments::comments2.clear();
    intro::onViews.clear();
    intro::offViews.clear();
    intro::_offViews.clear();
    intro::Mhash2.clear();
    // The view sender is a task and needs a component to run on. `host` is that component, and
    // `ma::mApp` points at the same one.
    host = plat::SceneObject::create("ma")->addComponent<ma>();
    ma::mApp = plat::handleOf(host);
    ma::internet = true;
  }
  void TearDown() override {
    plat::FrameLoop::resetForTest();
    ma::mApp = {};
    ma::internet = false;
    intro::Mhash2.clear();
    plat::Settings::mutableGet() = saved;
    server.stop();
  }
  // Returns a copy made under the lock, so a caller can walk the list while the handler may still
  // be appending to it.
  std::vector<tvtest::TestHttpRequest> requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
  // Runs frames until `n` requests have arrived (or two seconds passed).
  void awaitRequests(size_t n) {
    // 400 rounds of 5 ms make the two seconds. Running out of rounds is not reported here; the
    // caller's own expectations have to notice a missing request.
    for (int i = 0; i < 400 && requests().size() < n; ++i) {
      plat::FrameLoop::step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reaching the count only shows that the requests arrived. The extra frames give the client a
    // chance to take in the replies, and a surplus request a chance to show up.
    for (int i = 0; i < 5; ++i) plat::FrameLoop::step();
  }
  // Steps frames until the task has ended (its last reply can arrive after the
  // server has counted the request).
  void awaitDone(const plat::TaskHandle& task) {
    // Gives up after 2000 rounds of 2 ms, about four seconds, without failing. A test that depends
    // on the end of the task must check `done()` itself.
    for (int i = 0; i < 2000 && !task.done(); ++i) {
      plat::FrameLoop::step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Lists the ids in order of arrival and keeps repeats, so a view that was counted twice appears
  // twice.
  std::vector<std::string> viewIds() {
    std::vector<std::string> ids;
    for (const auto& r : requests())
      if (r.path == "/tarvolen/comments/UpdateView.php") ids.push_back(queryValue(r.query, "resource_id"));
    return ids;
  }

  plat::Settings saved;
  tvtest::TestHttpServer server;
  std::mutex mutex;
  std::vector<tvtest::TestHttpRequest> seen;
  // Body returned for a ReadComments request, unless `failPath` names that path.
  std::string reply;
  // Exact path that is answered with a 500. While it is empty, or names a path the client does not
  // use, nothing fails.
  std::string failPath;
  ma* host = nullptr;
};

TEST_F(CommentClient, AddressesCarryTheSignedQueriesExactly) {
  const std::string base = server.url("/tarvolen/comments/");
  // The MD5 of "12" followed by the dummy key.
  const std::string h12 = "62b8372017f1fa73bd2568c413bfe199";
  // The counters and the read sign only the id and the key, so limit and offset stay outside the
  // hash. The post signs id, text, stars, author, approval and key joined without separators: 12,
  // "a b&c", 4, "Zoë", 1. It signs the plain text, while the query carries the percent-encoded
  // form, and `upd` is not signed.
  struct Case {
    std::string got, want;
  } cases[] = {
      {DBComments::counterUrl(DBComments::addView, 12), base + "UpdateView.php?id=&resource_id=12&hash=" + h12},
      {DBComments::counterUrl(DBComments::addLike, 12), base + "UpdateLike.php?id=&resource_id=12&hash=" + h12},
      {DBComments::counterUrl(DBComments::addMail, 12), base + "UpdateMail.php?id=&resource_id=12&hash=" + h12},
      {DBComments::counterUrl(DBComments::addPhoto, 12), base + "UpdatePhoto.php?id=&resource_id=12&hash=" + h12},
      {DBComments::counterUrl(DBComments::addTel, 12), base + "UpdateTel.php?id=&resource_id=12&hash=" + h12},
      {DBComments::readCommentsUrl(12, 200, 0),
       base + "ReadComments.php?resource_id=12&hash=" + h12 + "&limit=200&offset=0"},
      {DBComments::addCommentUrl(12, "a b&c", 4, "Zoë", 1),
       base + "AddAComment.php?id=&resource_id=12&comment_text=a%20b%26c&stars=4&author=Zo%C3%AB&approved=1&hash=" +
           plat::codec::md5Hex("12a b&c4Zoë1tarvolenkey") + "&upd=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(DBComments::Md5Sum("").size(), 32u);
  EXPECT_EQ(DBComments::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(CommentClient, PostSendsTheKindOfRequestAndTheDatedAuthor) {
  // `upd` goes out unchanged for 1 and 2, while 5 and -1 become 0. A tab turns into one space and
  // a line feed into five, so "a\tb\nc" arrives as "a b     c". An empty author becomes "-" before
  // the date is added.
  struct Case {
    std::string comment, author;
    int upd;
    std::string wantComment, wantUpd;
    std::string authorPattern;
  } cases[] = {
      {"", "", 2, "", "2", "^- - \\d\\d/\\d\\d/\\d\\d\\d\\d$"},
      {"nice", "Ann", 5, "nice", "0", "^Ann - \\d\\d/\\d\\d/\\d\\d\\d\\d$"},
      {"a\tb\nc", "x\ty", 1, "a b     c", "1", "^x y - \\d\\d/\\d\\d/\\d\\d\\d\\d$"},
      {"c", "A", -1, "c", "0", "^A - "},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that exactly one request is expected and `rs[0]` belongs to this
    // post.
    seen.clear();
    EXPECT_TRUE(DBComments::AddComment(7, c.comment, 3, c.author, c.upd));
    // No frames are stepped here: AddComment returns with its result, and the handler has recorded
    // the request before answering it.
    const auto rs = requests();
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].path, "/tarvolen/comments/AddAComment.php");
    EXPECT_EQ(queryValue(rs[0].query, "comment_text"), c.wantComment);
    EXPECT_EQ(queryValue(rs[0].query, "upd"), c.wantUpd);
    EXPECT_EQ(queryValue(rs[0].query, "approved"), "1");
    EXPECT_EQ(queryValue(rs[0].query, "id"), "");
    const std::string author = queryValue(rs[0].query, "author");
    EXPECT_TRUE(std::regex_search(author, std::regex(c.authorPattern))) << author;
    // The hash must cover the text as sent, after tabs and line feeds were replaced, and the
    // author with its date. The author is taken from the query because the client adds the date.
    // The second case signs "7nice3Ann - ", the date, "1" and the key.
    EXPECT_EQ(queryValue(rs[0].query, "hash"),
              plat::codec::md5Hex("7" + c.wantComment + "3" + author + "1tarvolenkey"));
  }
  // The date is today's, day first.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char want[16];
  std::strftime(want, sizeof want, "%d/%m/%Y", &t);
  EXPECT_EQ(DBComments::authorWithDate(""), std::string("- - ") + want);
}

TEST_F(CommentClient, ReplyLinesBecomeCommentsAfterThePackagedOnes) {
  // The fields used from a reply line are id, text, stars, author and approval, at positions 1, 3,
  // 4, 5 and 6. Later lines are displayed first, and the packaged comments follow in their stored
  // order. A last line without a line feed is dropped, which is why id 3 is missing from the first
  // case.
  struct Case {
    const char* name;
    std::string reply;
    std::vector<Data> packaged;
    bool ok;
    std::vector<std::pair<int, std::string>> want;  // id, text in display order
  } cases[] = {
      {"three lines, no final line feed", "1\t0\tone\t5\tA\t1\n2\t0\ttwo\t5\tB\t1\n3\t0\tthree\t5\tC\t1", {}, true,
       {{2, "two"}, {1, "one"}}},
      {"br becomes a line break", "7\tx\tfirst<br>second\t4\t\t1\n", {}, true, {{7, "first\nsecond"}}},
      {"a packaged id is listed once", "9\t0\tserver\t3\ta\t1\n4\t0\tnew\t2\tb\t1\n",
       {{9, 3, "pack9", "p", 0, false}, {8, 1, "pack8", "q", 0, false}}, true,
       {{4, "new"}, {9, "pack9"}, {8, "pack8"}}},
      {"under six fields ends the read", "1\t0\tok\t5\tA\t1\n2\t0\tshort\n3\t0\tlater\t5\tC\t1\n", {}, false,
       {{1, "ok"}}},
      {"approval other than 1 hides", "1\t0\ta\t5\tA\t0\n2\t0\tb\t5\tB\t1x\n3\t0\tc\t5\tC\t 1 \n", {}, true,
       {{3, "c"}}},
      {"escapes come back", "5\t0\t  it&#39;s [n]&quot;q&quot; \t2\tD\t1\n", {}, true, {{5, "it's \n\"q\""}}},
      {"junk numbers read as 0", "x\t0\tt\ty\tE\t1\n", {}, true, {{0, "t"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    // Only the packaged list is set for a case. `comments` still holds the previous case's result,
    // so the exact comparison below also shows that a read replaces the list.
    DBComments::comments2 = c.packaged;
    EXPECT_EQ(DBComments::GetComments(12, 200, 0), c.ok);
    std::vector<std::pair<int, std::string>> got;
    // Only id and text are compared in the table; author, stars and approval are checked on a
    // single line after the loop.
    for (const Data& d : DBComments::comments) got.push_back({d.id, d.comment_text});
    if (c.ok) EXPECT_EQ(got, c.want);
    else EXPECT_EQ(got.front(), c.want.front());
    // The packaged comments are back in their stored order.
    ASSERT_EQ(DBComments::comments2.size(), c.packaged.size());
    for (size_t i = 0; i < c.packaged.size(); ++i) EXPECT_EQ(DBComments::comments2[i].id, c.packaged[i].id);
  }
  reply = "7\tx\ttext\t4\t  \t1\n";
  ASSERT_TRUE(DBComments::GetComments(1, 200, 0));
  ASSERT_EQ(DBComments::comments.size(), 1u);
  EXPECT_EQ(DBComments::comments[0].author, "-");
  EXPECT_EQ(DBComments::comments[0].stars, 4);
  EXPECT_TRUE(DBComments::comments[0].approved);
}

TEST_F(CommentClient, FailedReadKeepsThePackagedOrder) {
  failPath = "/tarvolen/comments/ReadComments.php";
  // Two entries are enough to reveal an order that was turned round and not turned back when the
  // read fails.
  DBComments::comments2 = {{1, 0, "a", "-", 0, false}, {2, 0, "b", "-", 0, false}};
  EXPECT_FALSE(DBComments::GetComments(3, 200, 0));
  ASSERT_EQ(DBComments::comments2.size(), 2u);
  EXPECT_EQ(DBComments::comments2[0].id, 1);
  EXPECT_EQ(DBComments::comments2[1].id, 2);
  // Offline the packaged comments are copied in their stored order.
  DBComments::comments.clear();
  DBComments::copyComments();
  ASSERT_EQ(DBComments::comments.size(), 2u);
  EXPECT_EQ(DBComments::comments[0].id, 1);
  // A post answered with an error is a failure.
  failPath = "/tarvolen/comments/AddAComment.php";
  EXPECT_FALSE(DBComments::AddComment(3, "x", 1, "y", 0));
}

TEST_F(CommentClient, BadRepliesEndTheReadCleanly) {
  std::string junk;
  // The factor is odd, so 256 consecutive values of `i` give each byte value once. The 4096 bytes
  // thus hold 16 of each, including zero bytes, tabs and line feeds.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xff);
  const std::string longLine(100000, 'w');
  std::string big;
  size_t bigLines = 0;
  // A line is 23 bytes, so the loop stops after 455903 lines. They share the id 1 and must all be
  // listed: repeats inside a reply are kept, and the limit of 200 in the call does not cut off
  // what the server sends.
  for (; big.size() < 10u * 1024 * 1024; ++bigLines) big += "1\t0\tsome text\t3\tname\t1\n";
  struct Case {
    const char* name;
    std::string reply;
    std::optional<bool> ok;  // none: true or false, never a crash
    std::optional<size_t> count;
  } cases[] = {{"binary junk", junk, std::nullopt, std::nullopt},
               {"one long line", longLine + "\n", false, 0},
               {"ten megabytes", big, true, bigLines}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reply = c.reply;
    const bool ok = DBComments::GetComments(5, 200, 0);
    // This tests whether an expectation is present, not its value: the expected `false` of the
    // long line is still compared, and only the junk case skips the check.
    if (c.ok) EXPECT_EQ(ok, *c.ok);
    if (c.count) EXPECT_EQ(DBComments::comments.size(), *c.count);
  }
  EXPECT_GT(DBComments::comments.size(), 1000u);  // the big reply was read line by line
}

TEST_F(CommentClient, StalledServerGivesFalseWithinTheWait) {
  tvtest::TestHttpServer stall;
  ASSERT_TRUE(stall.start());
  tvtest::TestHttpResponse r;
  r.mode = tvtest::TestHttpResponse::Mode::StallBeforeHeaders;
  stall.route("/tarvolen/comments/ReadComments.php", r);
  stall.route("/tarvolen/comments/AddAComment.php", r);
  // Replaces the address set in SetUp for this test alone; TearDown restores the settings
  // afterwards.
  maServiceAddresses::commentServer = stall.url("");
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing.
    bool (*call)();
  } cases[] = {
      {"read", [] { return DBComments::GetComments(5, 200, 0); }},
      {"post", [] { return DBComments::AddComment(5, "text", 3, "Ann", 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.call());
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The extra second leaves room for connecting and scheduling on top of the client's own
    // waiting time.
    EXPECT_LT(s, DBComments::kWaitSeconds + 1.0);
  }
  stall.stop();
}

TEST_F(CommentClient, ViewsOnlineCountAgainAfterTwentyOthers) {
  // phpView counts only ids that have an entry here. 999, used at the end, has none.
  for (int id = 1; id <= 22; ++id) intro::Mhash2[id] = id;
  // After this loop the last 20 views are 2 to 21. Therefore 5 is still remembered, while 1 has
  // just dropped out.
  for (int id = 1; id <= 21; ++id) ma::phpView(id);
  ma::phpView(5);  // among the last 20: not counted again
  ma::phpView(1);  // dropped out after 20 others: counted again
  // 21 first views and the repeated 1 make 22. A request wrongly sent for the second view of 5
  // would lengthen the list and fail the comparison.
  awaitRequests(22);
  std::vector<std::string> want;
  for (int id = 1; id <= 21; ++id) want.push_back(std::to_string(id));
  want.push_back("1");
  // The requests run side by side: their order of arrival is not fixed.
  std::vector<std::string> got = viewIds();
  std::sort(got.begin(), got.end());
  // Both sides are sorted as strings, so "10" comes before "2" in both and the comparison holds.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_LE(intro::onViews.size(), 20u);
  // A number that is no guide point's id (an own pin) is not counted.
  ma::phpView(999);
  EXPECT_EQ(std::count(intro::onViews.begin(), intro::onViews.end(), 999), 0);
}

TEST_F(CommentClient, ViewsOfflineAreQueuedOnceAndSentLater) {
  ma::internet = false;
  for (int id : {3, 4}) intro::Mhash2[id] = id;
  ma::phpView(3);
  ma::phpView(3);
  ma::phpView(4);
  EXPECT_EQ(intro::offViews, std::vector<int>({3, 4}));
  EXPECT_TRUE(requests().empty());

  tvtest::ScratchDir dir("offv");
  const std::string file = dir.file("offV");
  // Eight bytes, the size of two ids, so a file left untouched would fail the size check of four
  // bytes at the end.
  std::ofstream(file) << "xxxxxxxx";
  failPath = "/nothing";
  auto task = host->startTask(DBComments::AddViewsOff(intro::offViews, file));
  // A view queued while the sender runs stays for the next pass.
  intro::offViews.push_back(11);
  awaitRequests(2);
  awaitDone(task);
  // The arrival order is checked unsorted here, unlike in the online test: the queue goes out in
  // its own order.
  EXPECT_EQ(viewIds(), std::vector<std::string>({"3", "4"}));
  // The ids that were sent are taken out of the queue, but the queue is not emptied as a whole, or
  // the 11 would be lost.
  EXPECT_EQ(intro::offViews, std::vector<int>({11}));
  // The file now holds exactly the unsent id.
  EXPECT_EQ(std::filesystem::file_size(file), 4u);
}

TEST_F(CommentClient, FailedViewStaysQueuedAndTheFileStays) {
  tvtest::ScratchDir dir("offv");
  const std::string file = dir.file("offV");
  // With everything sent the file is removed and not left empty. When the service answers with
  // errors, both ids stay queued and the file stays too.
  struct Case {
    const char* name;
    std::string failing;
    std::vector<int> left;
    bool fileLeft;
  } cases[] = {
      {"all sent", "/nothing", {}, false},
      {"the service fails", "/tarvolen/comments/UpdateView.php", {5, 6}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the two requests of the previous case would satisfy awaitRequests at once.
    seen.clear();
    failPath = c.failing;
    // Written anew for each case because the first one ends with the file removed.
    std::ofstream(file) << "12345678";
    intro::offViews = {5, 6};
    auto task = host->startTask(DBComments::AddViewsOff(intro::offViews, file));
    awaitRequests(2);
    awaitDone(task);
    // Needed because awaitDone returns quietly when its time is up, and the checks below make
    // sense only for a finished task.
    EXPECT_TRUE(task.done());
    EXPECT_EQ(intro::offViews, c.left);
    EXPECT_EQ(std::filesystem::exists(file), c.fileLeft);
  }
}

// Against the project's own server: a post read back, and a wrong key refused.
TEST(CommentService, PostIsReadBackAndAWrongKeyIsRefused) {
  tvtest::ScratchDir dir("comments");
  std::filesystem::create_directories(dir.file("pkg"));
  std::ofstream(dir.file("pkg/current.txt")) << "v1\n";
  // The database lies in the scratch folder, so the test starts without stored comments and can
  // expect exactly one after its post.
  std::ofstream(dir.file("server.ini")) << "[comments]\ndatabase = " << dir.file("comments.sqlite") << "\n";
  tvtest::LocalServer server({"--root", dir.file("pkg"), "--settings", dir.file("server.ini")});
  ASSERT_TRUE(server.ok()) << server.error();
  // This test has no fixture, so it saves the settings itself and puts them back on its last line.
  const plat::Settings saved = plat::Settings::get();
  maServiceAddresses::commentServer = server.url("");
  maServiceAddresses::commentSigning = "tarvolenkey";
  DBComments::comments.clear();
  DBComments::comments2.clear();

  // The text is escaped first because AddComment would flatten a bare line feed to spaces.
  // Escaped, the line break and the quotes survive the way to the server and back.
  ASSERT_TRUE(DBComments::AddComment(41, DBComments::escapeOutgoing("Great view\nit's \"fine\""), 5, "Ann", 0));
  ASSERT_TRUE(DBComments::GetComments(41, 200, 0));
  ASSERT_EQ(DBComments::comments.size(), 1u);
  EXPECT_EQ(DBComments::comments[0].comment_text, "Great view\nit's \"fine\"");
  EXPECT_EQ(DBComments::comments[0].stars, 5);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the date open.
  EXPECT_EQ(DBComments::comments[0].author.rfind("Ann - ", 0), 0u);

  // As long as the right key, so the refusal has to come from the hash and not from a length.
  // Reading must be refused as well as posting.
  maServiceAddresses::commentSigning = "wrongwrongk";
  EXPECT_FALSE(DBComments::AddComment(41, "x", 1, "B", 0));
  EXPECT_FALSE(DBComments::GetComments(41, 200, 0));
  plat::Settings::mutableGet() = saved;
}

}  // namespace
