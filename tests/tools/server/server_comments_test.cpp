// ctest-label: pack
// link-libraries: SQLite::SQLite3
// The comment service: signed requests, comments read back as tab-separated
// lines, ratings and counters kept in SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/codec/md5.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace {

// Runs the comment service as a local server and checks its replies and its database. Service
// writes the settings into a scratch directory and starts the server; small helpers build signed
// request paths, which are sent with HTTP GET. Results are checked by status code, by splitting
// the reply with lines(), or by reading the SQLite file directly with query(). Each test has its
// own Service, so nothing stored in one reaches another, and checks server->ok() before sending
// requests.
constexpr const char* kKey = "tarvolenkey";  // the server's default key

std::string escape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: isalnum is undefined for negative values, and the shift below must
  // give an index from 0 to 15. A blank, 0x20, becomes "%20".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The key goes after the payload, and the digest covers the two joined without a separator.
std::string sign(const std::string& payload, const std::string& key = kKey) {
  return plat::codec::md5Hex(payload + key);
}

const std::string kBase = "/tarvolen/comments/";

std::string addComment(int rid, const std::string& text, int stars, const std::string& author, int upd,
                       const std::string& key = kKey) {
  // The signature covers the raw values, not their escaped forms, in the order id, text, stars,
  // author and the approved flag. For id 12, text "x", 5 stars and author "a" the payload is
  // "12x5a1". `upd` is sent but is not part of it.
  const std::string r = std::to_string(rid), st = std::to_string(stars);
  return kBase + "AddAComment.php?id=&resource_id=" + r + "&comment_text=" + escape(text) + "&stars=" + st +
         "&author=" + escape(author) + "&approved=1&hash=" + sign(r + text + st + author + "1", key) +
         "&upd=" + std::to_string(upd);
}

// Only the resource id is signed; limit and offset are sent beside it.
std::string readComments(int rid, int limit = 200, int offset = 0, const std::string& key = kKey) {
  const std::string r = std::to_string(rid);
  return kBase + "ReadComments.php?resource_id=" + r + "&hash=" + sign(r, key) + "&limit=" + std::to_string(limit) +
         "&offset=" + std::to_string(offset);
}

std::string counter(const std::string& script, int rid, const std::string& key = kKey) {
  const std::string r = std::to_string(rid);
  return kBase + script + "?id=&resource_id=" + r + "&hash=" + sign(r, key);
}

// Splits a reply into rows and tab-separated fields. An empty body gives no rows, and two tabs in
// a row give an empty field. A last line without a line feed fails the test and is left out.
std::vector<std::vector<std::string>> lines(const std::string& body) {
  std::vector<std::vector<std::string>> out;
  size_t i = 0;
  while (i < body.size()) {
    const size_t nl = body.find('\n', i);
    EXPECT_NE(nl, std::string::npos) << "the last line has no line feed";
    if (nl == std::string::npos) break;
    std::vector<std::string> fields;
    const std::string line = body.substr(i, nl - i);
    size_t a = 0;
    for (;;) {
      const size_t t = line.find('\t', a);
      fields.push_back(line.substr(a, t == std::string::npos ? std::string::npos : t - a));
      if (t == std::string::npos) break;
      a = t + 1;
    }
    out.push_back(fields);
    i = nl + 1;
  }
  return out;
}

// Rows of a query on the server's database.
std::vector<std::string> query(const std::string& db, const std::string& sql) {
  sqlite3* h = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        // Columns are joined with "|", giving rows such as "12|like|1" that compare as plain
        // strings.
        if (c) row += "|";
        const unsigned char* t = sqlite3_column_text(st, c);
        // SQLite returns a null pointer for an SQL NULL, which must not be appended as a string,
        // so it becomes empty text.
        row += t ? reinterpret_cast<const char*>(t) : "";
      }
      rows.push_back(row);
    }
  }
  // Finalizing a null statement does nothing, so this also serves when the prepare failed.
  sqlite3_finalize(st);
  sqlite3_close(h);
  return rows;
}

struct Service {
  // Members are initialised in this order, and `db` needs `dir`. The server comes last so that it
  // is destroyed before the directory object.
  tvtest::ScratchDir dir{"comments"};
  std::string db = dir.file("data/comments.sqlite");
  std::unique_ptr<tvtest::LocalServer> server;
  explicit Service(const std::string& extraIni = "") {
    dir.write("pkg/current.txt", "v1\n");
    // The extra settings are added at the end, so they fall in the [comments] section.
    dir.write("server.ini", "[comments]\ndatabase = " + db + "\n" + extraIni);
    start();
  }
  // Can be called again for a restart: the same settings and database path are used, so stored
  // data carries over.
  void start() {
    server = std::make_unique<tvtest::LocalServer>(
        std::vector<std::string>{"--root", dir.file("pkg"), "--settings", dir.file("server.ini")},
        dir.file("server.log"));
  }
  tvtest::HttpAnswer get(const std::string& p) const { return tvtest::httpGet(server->port(), p); }
};

}  // namespace

TEST(ServerComments, SignedCommentsAreStoredAndReadBackAsTabSeparatedLines) {
  Service svc;
  // A fatal check, since every request below needs the server's port.
  ASSERT_TRUE(svc.server->ok()) << svc.server->error();
  // As the app sends them: its own escapes in the text, the date after the author.
  const std::string a = "Lovely view[n]from the top, it&#39;s worth it", b = "Too \"busy\" - 50% less";
  EXPECT_EQ(svc.get(addComment(12, a, 5, "Anna - 01/06/2025", 0)).status, 200);
  EXPECT_EQ(svc.get(addComment(12, b, 0, "- - 02/06/2025", 1)).status, 200);
  EXPECT_EQ(svc.get(addComment(13, "other place", 3, "Bo - 02/06/2025", 0)).status, 200);
  // Injected SQL is only text.
  const std::string evil = "x'); DROP TABLE comments; --";
  EXPECT_EQ(svc.get(addComment(12, evil, 1, "Robert'); --", 0)).status, 200);

  const tvtest::HttpAnswer r = svc.get(readComments(12));
  ASSERT_EQ(r.status, 200);
  const auto rows = lines(r.body);
  // Must be fatal, because the loop below uses the row number as an index into the three expected
  // rows.
  ASSERT_EQ(rows.size(), 3u) << r.body;
  const std::vector<std::vector<std::string>> want = {
      {"12", a, "5", "Anna - 01/06/2025", "1"},
      {"12", b, "0", "- - 02/06/2025", "1"},
      {"12", evil, "1", "Robert'); --", "1"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 6u) << i;
    // The first field is the comment's own id, which the test does not fix in advance, so only the
    // five fields after it are compared.
    EXPECT_EQ((std::vector<std::string>(rows[i].begin() + 1, rows[i].end())), want[i]) << i;
  }
  // Compared as numbers, since as text "10" would sort before "9".
  EXPECT_LT(std::stoi(rows[0][0]), std::stoi(rows[1][0]));  // oldest first, by id

  // A tab or a line break sent raw cannot split the reply: they come back as a
  // blank and as "<br>".
  EXPECT_EQ(svc.get(addComment(14, "one\ttwo\nthree", 2, "A\tB", 0)).status, 200);
  const auto raw = lines(svc.get(readComments(14)).body);
  ASSERT_EQ(raw.size(), 1u);
  ASSERT_EQ(raw[0].size(), 6u);
  EXPECT_EQ(raw[0][2], "one two<br>three");
  EXPECT_EQ(raw[0][4], "A B");

  // Limit and offset.
  const auto page = lines(svc.get(readComments(12, 1, 1)).body);
  ASSERT_EQ(page.size(), 1u);
  // An offset of 1 skips the first comment and a limit of 1 stops after the second, which is `b`.
  EXPECT_EQ(page[0][2], b);
  EXPECT_TRUE(svc.get(readComments(99)).body.empty());
}

TEST(ServerComments, WronglySignedRequestsAreRefusedAndStoreNothing) {
  Service svc;
  ASSERT_TRUE(svc.server->ok()) << svc.server->error();
  std::string tampered = addComment(12, "honest text", 4, "Anna", 0);
  // The text changes after signing, so the hash still belongs to "honest text". Letters are not
  // escaped, so the word can be found in the path.
  tampered.replace(tampered.find("honest"), 6, "forged");
  const std::string unsigned_ = kBase + "AddAComment.php?id=&resource_id=12&comment_text=x&stars=1&author=a&approved=1&upd=0";
  for (const std::string& p : {addComment(12, "wrong key", 4, "Anna", 0, "otherkeyxyz"), tampered,
                               readComments(12, 200, 0, "otherkeyxyz"), counter("UpdateView.php", 12, "otherkeyxyz"),
                               counter("UpdateLike.php", 13, "")}) {
    EXPECT_EQ(svc.get(p).status, 403) << p;
  }
  // A missing hash is answered as a malformed request, 400, while a hash that does not match gives
  // 403.
  EXPECT_EQ(svc.get(unsigned_).status, 400);
  EXPECT_TRUE(svc.get(readComments(12)).body.empty());
  EXPECT_TRUE(query(svc.db, "SELECT * FROM counters").empty());
  EXPECT_TRUE(query(svc.db, "SELECT * FROM ratings").empty());
  // Malformed values and unknown scripts.
  EXPECT_EQ(svc.get(kBase + "ReadComments.php?resource_id=abc&hash=x").status, 400);
  // The signature is right here, so the refusal comes from the value of 9 stars.
  EXPECT_EQ(svc.get(addComment(12, "x", 9, "a", 0)).status, 400);
  // Also correctly signed: the 404 is for the script name.
  EXPECT_EQ(svc.get(counter("UpdateTW.php", 12)).status, 404);
}

TEST(ServerComments, CountsViewsLikesAndKeepsRatings) {
  Service svc;
  ASSERT_TRUE(svc.server->ok()) << svc.server->error();
  // UpdateView.php is listed twice so that a count of 2 shows the counter adds up rather than
  // being set to 1.
  for (const char* s : {"UpdateView.php", "UpdateView.php", "UpdateLike.php", "UpdateMail.php", "UpdatePhoto.php",
                        "UpdateTel.php"}) {
    EXPECT_EQ(svc.get(counter(s, 12)).status, 200) << s;
  }
  EXPECT_EQ(svc.get(counter("UpdateView.php", 13)).status, 200);
  // Sorting by resource and kind makes the order of the rows predictable, whatever order the
  // requests came in.
  EXPECT_EQ(query(svc.db, "SELECT resource_id, kind, count FROM counters ORDER BY resource_id, kind"),
            (std::vector<std::string>{"12|like|1", "12|mail|1", "12|photo|1", "12|tel|1", "12|view|2", "13|view|1"}));
  // A rating alone (upd 2) is no comment; a comment without rating (upd 1) no rating.
  EXPECT_EQ(svc.get(addComment(12, "", 4, "- - 01/06/2025", 2)).status, 200);
  // Three stars are sent with this one, yet the ratings below must hold only 4 and 5.
  EXPECT_EQ(svc.get(addComment(12, "just words", 3, "Anna", 1)).status, 200);
  EXPECT_EQ(svc.get(addComment(12, "both", 5, "Anna", 0)).status, 200);
  EXPECT_EQ(query(svc.db, "SELECT resource_id, stars FROM ratings ORDER BY id"),
            (std::vector<std::string>{"12|4", "12|5"}));
  // The two are "just words" and "both"; the request with upd 2 must not show up.
  EXPECT_EQ(lines(svc.get(readComments(12)).body).size(), 2u);
}

TEST(ServerComments, KeyComesFromTheSettingsAndCommentsOutliveARestart) {
  Service svc("key = zyxwvutsrqp\n");
  ASSERT_TRUE(svc.server->ok()) << svc.server->error();
  EXPECT_EQ(svc.get(addComment(12, "kept", 2, "Anna", 0)).status, 403) << "the default key no longer signs";
  EXPECT_EQ(svc.get(addComment(12, "kept", 2, "Anna", 0, "zyxwvutsrqp")).status, 200);
  // The old server must go first: start() builds the new one before the assignment releases the
  // one held, so both would otherwise exist at once on the same database.
  svc.server.reset();
  svc.start();
  ASSERT_TRUE(svc.server->ok()) << svc.server->error();
  const auto rows = lines(svc.get(readComments(12, 200, 0, "zyxwvutsrqp")).body);
  // One row shows both that the accepted comment survived the restart and that the refused one was
  // not stored.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], "kept");
}
