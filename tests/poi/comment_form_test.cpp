// ctest-label: pointpage
// The rating and comment form: what each kind of post sends and what the service
// then holds, the outgoing escaping, the preferences written, the placeholder author,
// the failure and no-connection paths, the text fields' press and tap, the links row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "platform/engine/frame_loop.h"
#include "platform/gui/gui_fixture.h"
#include "platform/native/dialogs.h"
#include "platform/native/url_opener.h"
#include "poi/comment_form.h"
#include "poi/db_comments.h"
#include "poi/records.h"
#include "screens/page_rig.h"
#include "startup/intro.h"
#include "state/lang.h"
#include "support/local_server.h"
#include "support/scratch_data_folder.h"
#include "support/scratch_dir.h"
#include "support/test_http_server.h"
#include "support/url_query.h"
#include "tilemap/marker.h"

namespace {

// The controller's disable step writes the offline view queue into the data folder.
const auto* const kDataFolder = tvtest::scratchDataFolder("commentform-data");

constexpr int kUid = 41;

using tvtest::queryValue;

// The open point and the form's state, with a controller to host the requests.
class FormBase {
 protected:
  void setUpForm() {
    plat::Prefs::deleteAll();
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    lang::USER = "User";
    lang::INET = "no connection";
    lang::SFAILED1 = "failed";
    lang::GETCOM = "getting";
    intro::markers.assign(1, {});
    intro::markers[0].uid = kUid;
    intro::Mhash2 = {{kUid, 0}};
    markerObj = plat::SceneObject::create("Cafe");
    Tilvar::Marker* m = markerObj->addComponent<Tilvar::Marker>();
    m->id = 0;
    m->uid = kUid;
    ma::mak = plat::handleOf(m);
    host = plat::SceneObject::create("ma")->addComponent<ma>();
    ma::mApp = plat::handleOf(host);
    host->hasauth = false;
    ma::internet = true;
    ma::author = "";
    ma::comment = "";
    ma::myscore = -1;
    ma::hasVoted = -1;
    ma::submitted = false;
    ma::getCommentFired = true;
    DBComments::comments.clear();
    DBComments::comments2.clear();
  }
  void tearDownForm() {
    ma::mak = {};
    ma::mApp = {};
    ma::internet = false;
    intro::markers.clear();
    intro::Mhash2.clear();
    DBComments::comments.clear();
    DBComments::comments2.clear();
    plat::native::Dialogs::instance().reset();
    plat::Prefs::deleteAll();
    // The point's and the controller's objects go with the engine's.
    plat::FrameLoop::resetForTest();
    markerObj = nullptr;
    host = nullptr;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& s : plat::native::Dialogs::instance().history()) out.push_back(s.title + "|" + s.message);
    return out;
  }
  plat::SceneObject* markerObj = nullptr;
  ma* host = nullptr;
};

// Against a scripted server that records every request.
class FormPosts : public ::testing::Test, protected FormBase {
 protected:
  void SetUp() override {
    plat::FrameLoop::resetForTest();
    ASSERT_TRUE(server.start());
    server.setHandler([this](const tvtest::TestHttpRequest& r) -> std::optional<tvtest::TestHttpResponse> {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(r);
      if (failAll) return tvtest::TestHttpResponse::text("no", 500, "Internal Server Error");
      if (r.path == "/tarvolen/comments/ReadComments.php") return tvtest::TestHttpResponse::text(reply);
      return tvtest::TestHttpResponse::text("OK\n");
    });
    maServiceAddresses::commentServer = server.url("");
    maServiceAddresses::commentSigning = "tarvolenkey";
    setUpForm();
  }
  void TearDown() override {
    tearDownForm();
    server.stop();
    plat::FrameLoop::resetForTest();
  }
  std::vector<tvtest::TestHttpRequest> posts() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<tvtest::TestHttpRequest> out;
    for (const auto& r : seen)
      if (r.path == "/tarvolen/comments/AddAComment.php") out.push_back(r);
    return out;
  }
  tvtest::TestHttpServer server;
  std::mutex mutex;
  std::vector<tvtest::TestHttpRequest> seen;
  std::string reply;
  bool failAll = false;
};

TEST_F(FormPosts, EachKindOfPostSendsItsStarsAndUpd) {
  struct Case {
    const char* name;
    int stored;  // the stored own rating, 0 = none
    int myscore;
    const char* comment;
    const char* stars;
    const char* upd;
    int ratingAfter;  // the preference afterwards, 0 = none
  } cases[] = {
      {"a comment with a stored 4", 4, -1, "Nice", "4", "0", 4},
      {"a comment without a rating", 0, -1, "Nice", "0", "1", 0},
      {"stars only", 0, 3, "", "3", "2", 3},
      {"stars and a comment", 0, 5, "Nice", "5", "0", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Prefs::deleteAll();
    if (c.stored) plat::Prefs::setInt("sta41", c.stored);
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.clear();
    }
    ma::author = "Ann";
    ma::myscore = c.myscore;
    ma::comment = c.comment;
    ma::submitted = false;
    ma::submitComment();
    const auto p = posts();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(queryValue(p[0].query, "resource_id"), "41");
    EXPECT_EQ(queryValue(p[0].query, "stars"), c.stars);
    EXPECT_EQ(queryValue(p[0].query, "upd"), c.upd);
    EXPECT_EQ(queryValue(p[0].query, "comment_text"), c.comment);
    // Stars alone go without a name; the service writes "-" and the date.
    EXPECT_EQ(queryValue(p[0].query, "author").rfind(*c.comment ? "Ann - " : "- - ", 0), 0u);
    EXPECT_EQ(plat::Prefs::getInt("sta41", 0), c.ratingAfter);
    EXPECT_TRUE(ma::submitted);
    EXPECT_EQ(ma::myscore, -1);
    EXPECT_EQ(ma::comment, "");
    EXPECT_EQ(ma::hasVoted, c.myscore);  // the chosen rating shows; none stays -1
    ma::hasVoted = -1;
    EXPECT_EQ(plat::Prefs::getString("author"), "Ann");
  }
}

TEST_F(FormPosts, TheCommentGoesOutInItsWireForm) {
  ma::author = "Ann";
  ma::comment = "line\nnext 5% my_name it's \"ok\"";
  ma::submitComment();
  const auto p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(queryValue(p[0].query, "comment_text"), "line[n]next 5 my name it&#39;s &quot;ok&quot;");
}

TEST_F(FormPosts, ThePlaceholderIsNeverTheAuthor) {
  host->checkAuthor();
  ASSERT_EQ(ma::author, "User");
  // A rating alone is sent without a name and stores none.
  ma::myscore = 2;
  ma::submitComment();
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(queryValue(posts()[0].query, "author").rfind("- - ", 0), 0u);
  EXPECT_FALSE(plat::Prefs::hasKey("author"));
  EXPECT_EQ(commentform::authorSent(), "");
  // A name from the preferences is one even when it reads like the placeholder.
  host->hasauth = true;
  EXPECT_EQ(commentform::authorSent(), "User");
}

TEST_F(FormPosts, FailuresSendOrStoreNothingFurther) {
  // No connection: the probe and INET; nothing is sent.
  ma::internet = false;
  ma::myscore = 4;
  ma::comment = "x";
  ma::author = "Ann";
  ma::submitComment();
  EXPECT_TRUE(posts().empty());
  EXPECT_EQ(titles(), std::vector<std::string>{"|no connection"});
  EXPECT_EQ(ma::myscore, 4);  // the form keeps what was typed
  EXPECT_FALSE(plat::Prefs::hasKey("author"));

  // A rejected post: SFAILED1, no rating stored, the form emptied, still shown.
  ma::internet = true;
  failAll = true;
  plat::native::Dialogs::instance().clearHistory();
  ma::submitComment();
  EXPECT_EQ(posts().size(), 1u);
  EXPECT_EQ(titles(), std::vector<std::string>{"failed|"});
  EXPECT_FALSE(plat::Prefs::hasKey("sta41"));
  EXPECT_EQ(ma::myscore, -1);
  EXPECT_EQ(ma::comment, "");
  EXPECT_FALSE(ma::submitted);
  EXPECT_TRUE(ma::getCommentFired);
  EXPECT_FALSE(plat::native::Dialogs::instance().progress().shown);
}

TEST_F(FormPosts, ACommentIsReadBackAfterItWasPosted) {
  reply = "9\t41\tfresh\t5\tAnn - 01/01/2027\t1\n";
  DBComments::data packaged;
  packaged.id = 3;
  packaged.comment_text = "packaged";
  packaged.author = "-";
  DBComments::comments2 = {packaged};
  ma::author = "Ann";
  ma::myscore = 5;
  ma::comment = "fresh";
  ma::submitComment();
  ASSERT_EQ(DBComments::comments.size(), 2u);
  // Laid out for the comments window: a line break after each text, the list's height.
  EXPECT_EQ(DBComments::comments[0].comment_text, "fresh\n");
  EXPECT_EQ(DBComments::comments[1].comment_text, "packaged\n");
  EXPECT_GT(host->commH, 0);
}

// Against the project's own server: what it holds after each post, and a wrong key.
TEST(FormService, TheServiceHoldsWhatEachPostCarries) {
  tvtest::ScratchDir dir("comment_form");
  std::filesystem::create_directories(dir.file("pkg"));
  std::ofstream(dir.file("pkg/current.txt")) << "v1\n";
  std::ofstream(dir.file("server.ini")) << "[comments]\ndatabase = " << dir.file("comments.sqlite") << "\n";
  tvtest::LocalServer server({"--root", dir.file("pkg"), "--settings", dir.file("server.ini")});
  ASSERT_TRUE(server.ok()) << server.error();
  struct Form : FormBase {
    void up() { setUpForm(); }
    void down() { tearDownForm(); }
  } form;
  form.up();
  maServiceAddresses::commentServer = server.url("");
  maServiceAddresses::commentSigning = "tarvolenkey";
  DBComments::data packaged;
  packaged.id = 100000;
  packaged.comment_text = "packaged";
  packaged.author = "-";
  DBComments::comments2 = {packaged};

  struct Case {
    const char* name;
    int myscore;
    const char* comment;
    size_t listed;       // service comments read back afterwards
    const char* newest;  // the newest one's text and stars
    int newestStars;
  } cases[] = {
      {"a comment without a rating is stored with none", -1, "first", 1, "first", 0},
      {"stars only: no comment is stored", 3, "", 1, "first", 0},
      {"the stored 3 goes with a later comment", -1, "second", 2, "second", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ma::author = "Ann";
    ma::myscore = c.myscore;
    ma::comment = c.comment;
    ma::submitComment();
    ASSERT_TRUE(DBComments::GetComments(kUid, 200, 0));
    ASSERT_EQ(DBComments::comments.size(), c.listed + 1);
    EXPECT_EQ(DBComments::comments.back().comment_text, "packaged");  // after the service's
    EXPECT_EQ(DBComments::comments[0].comment_text, c.newest);       // newest first
    EXPECT_EQ(DBComments::comments[0].stars, c.newestStars);
  }

  // Signed with another key: refused, nothing stored, no rating kept.
  plat::Prefs::deleteAll();
  maServiceAddresses::commentSigning = "wrongwrongk";
  ma::myscore = 5;
  ma::comment = "refused";
  ma::submitComment();
  EXPECT_FALSE(plat::Prefs::hasKey("sta41"));
  maServiceAddresses::commentSigning = "tarvolenkey";
  ASSERT_TRUE(DBComments::GetComments(kUid, 200, 0));
  EXPECT_EQ(DBComments::comments.size(), 3u);
  form.down();
}

// The form drawn: the text fields' press and tap, the placeholder, the stars.
class FormDrawn : public guitest::GuiTest, protected FormBase {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    setUpForm();
    host->setEnabled(false);  // its frame step would measure the screen again
    pagerig::setMetrics(kW, kH);
    callback([this] {
      host->typeBackup = plat::Event::current().type;
      ma::repaint = host->typeBackup == plat::EventType::Repaint;
      host->al = tapAccepted;
      ma::drawGetComments(kZ);
    });
  }
  void TearDown() override {
    tearDownForm();
    GuiTest::TearDown();
  }
  static constexpr float kZ = 40;
  // The centre of the author field and of star i.
  plat::Vector2 authorField() const { return {kW / 2.0f, kZ + 10 + 30 + 2 + 15}; }
  plat::Vector2 star(int i) const { return {10 + i * 21 + 10.0f, kZ + 10}; }
  bool tapAccepted = true;
};

TEST_F(FormDrawn, TheAuthorFieldFocusesOnTheReleaseOfATapOnly) {
  struct Case {
    const char* name;
    bool tap;
    bool focusedAfterPress;
    bool focusedAfterRelease;
  } cases[] = {
      {"tap", true, false, true},
      {"drag or long touch", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::GUI::unfocus();
    frame();
    tapAccepted = c.tap;
    press(authorField());
    EXPECT_EQ(plat::GUI::getNameOfFocusedControl() == "user", c.focusedAfterPress);
    release(authorField());
    EXPECT_EQ(plat::GUI::getNameOfFocusedControl() == "user", c.focusedAfterRelease);
  }
}

TEST_F(FormDrawn, ALeftEmptyAuthorFieldGetsThePlaceholderBack) {
  frame();
  EXPECT_EQ(ma::author, "User");  // an empty name outside the field: the placeholder
  tap(authorField());
  ASSERT_EQ(plat::GUI::getNameOfFocusedControl(), "user");
  type("Ann");
  for (int i = 0; i < 3; ++i) key(plat::KeyCode::Backspace);
  EXPECT_EQ(ma::author, "");  // empty while the field has the focus
  plat::GUI::unfocus();
  frame();
  EXPECT_EQ(ma::author, "User");
}

TEST_F(FormDrawn, StarsShowTheSubmitButtonUntilASubmission) {
  lang::SUBMIT = "Send";
  frame();
  EXPECT_EQ(plat::GUIRecorder::find("Send"), nullptr);
  tap(star(3));
  EXPECT_EQ(ma::myscore, 4);
  frame();
  EXPECT_NE(plat::GUIRecorder::find("Send"), nullptr);
  ma::submitted = true;
  frame();
  EXPECT_EQ(plat::GUIRecorder::find("Send"), nullptr);
  // A stored rating shows as its picture: no star buttons.
  ma::hasVoted = 4;
  ma::myscore = -1;
  tap(star(0));
  EXPECT_EQ(ma::myscore, -1);
}

TEST_F(FormDrawn, ThePlaceholderIsAHintThatTypingReplaces) {
  frame();
  ASSERT_EQ(ma::author, "User");
  const plat::GUIRecord* field = plat::GUIRecorder::find("", "TextField");
  ASSERT_NE(field, nullptr);  // the field itself is empty
  EXPECT_NE(plat::GUIRecorder::find("User", "Label"), nullptr);  // the hint over it
  tap(authorField());
  ASSERT_EQ(plat::GUI::getNameOfFocusedControl(), "user");
  type("Anna");
  EXPECT_EQ(ma::author, "Anna");
  frame();
  EXPECT_EQ(plat::GUIRecorder::find("User", "Label"), nullptr);
}

TEST_F(FormDrawn, ACommentIsSentUnderEveryStateOfTheAuthorField) {
  lang::SUBMIT = "Send";
  lang::ADDUSERNAME = "Please type a user name.";
  struct Case {
    const char* name;
    const char* typed;  // into the author field before Send; nullptr: not touched
    int backspaces;
  } cases[] = {
      {"the placeholder", nullptr, 0},
      {"a typed name", "Ann", 0},
      {"a name typed and deleted again", "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    plat::GUI::unfocus();
    ma::author = "";
    ma::internet = false;  // the post stops at the connection test: it was tried
    frame();
    if (c.typed) {
      tap(authorField());
      type(c.typed);
      for (int i = 0; i < c.backspaces; ++i) key(plat::KeyCode::Backspace);
    }
    ma::comment = "hello";
    frame();
    const plat::GUIRecord* send = plat::GUIRecorder::find("Send");
    ASSERT_NE(send, nullptr);
    tap({send->rect.x + 2, send->rect.y + 2});
    EXPECT_EQ(titles(), std::vector<std::string>{"|no connection"});
    EXPECT_FALSE(plat::Prefs::hasKey("author"));
  }
}

}  // namespace
