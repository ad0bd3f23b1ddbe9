/*
 * Answers the comment service's scripts on top of the comment store. handle settles the script
 * name first, then the parameters that all scripts share, then the signature over a payload that
 * differs by script, and only after that reads or writes stored data. Bad parameters give a 400, a
 * wrong hash a 403, a store failure a 500 and an unknown script a 404. open must have succeeded
 * beforehand, or every known script gets the 500.
 */
#include "tools/server/comment_service.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>

#include "platform/codec/md5.h"

namespace tvserver {

namespace {

// The whole text must be one decimal number within lo and hi: "5x", "+5" and " 5" fail. On failure
// `out` keeps its value, which lets callers preset a default.
bool toInt(const std::string& s, int64_t lo, int64_t hi, int64_t& out) {
  int64_t v = 0;
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  if (s.empty() || r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A stored text as one field of a reply line: tabs would split the field and line
// breaks the line, so they go out as a blank and as "<br>" (read back as a break).
std::string field(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\t') {
      out += ' ';
    } else if (c == '\r' || c == '\n') {
      // A CR LF pair counts as one break: "a\r\nb" becomes "a<br>b".
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += "<br>";
    } else {
      out += c;
    }
  }
  return out;
}

// Maps a script to the counter kind stored in the database. Renaming a kind would start a new
// count and leave the old rows behind.
const std::map<std::string, std::string>& counterScripts() {
  static const std::map<std::string, std::string> m = {
      {"UpdateView.php", "view"}, {"UpdateLike.php", "like"}, {"UpdateMail.php", "mail"},
      {"UpdatePhoto.php", "photo"}, {"UpdateTel.php", "tel"},
  };
  return m;
}

Reply refused() { return Reply::text(403, "refused: bad signature\n"); }
Reply badRequest(const std::string& why) { return Reply::text(400, "bad request: " + why + "\n"); }
Reply storeFailed() { return Reply::text(500, "the comment store failed\n"); }

}  // namespace

// The hash may come in either letter case, as it is lowered before the comparison. An empty digest
// never matches, not even an empty hash.
bool CommentService::signedBy(const std::string& payload, const std::string& hash) const {
  std::string h = hash;
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string want = plat::codec::md5Hex(payload + key_);
  return !want.empty() && h == want;
}

Reply CommentService::handle(const std::string& script, const Params& param) {
  const auto counter = counterScripts().find(script);
  if (counter == counterScripts().end() && script != "AddAComment.php" && script != "ReadComments.php") {
    return Reply::notFound();
  }
  if (!store_.isOpen()) return storeFailed();
  std::string rid, hash;
  int64_t resource = 0;
  // The number goes to the store, but the text as received goes into the signature: "007"
  // addresses resource 7 and is signed as "007".
  if (!param("resource_id", rid) || !toInt(rid, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max(), resource)) {
    return badRequest("resource_id must be a whole number");
  }
  if (!param("hash", hash)) return badRequest("no hash");

  if (counter != counterScripts().end()) {
    if (!signedBy(rid, hash)) return refused();
    return store_.count(resource, counter->second) ? Reply::text(200, "OK\n") : storeFailed();
  }

  if (script == "AddAComment.php") {
    std::string text, stars, author, approved, upd;
    // Text and author may be absent, so the result of these two calls is not checked; stars and
    // approved are required.
    param("comment_text", text);
    param("author", author);
    int64_t starCount = 0, approval = 0, mode = 0;
    if (!param("stars", stars) || !toInt(stars, 0, 5, starCount)) return badRequest("stars must be 0 to 5");
    if (!param("approved", approved) || !toInt(approved, 0, 1, approval)) return badRequest("approved must be 0 or 1");
    // A missing upd leaves mode at 0. One that is no number is an error, while an unlisted number
    // such as 7 falls back to 0 below.
    if (param("upd", upd) && !toInt(upd, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), mode)) {
      return badRequest("upd must be a whole number");
    }
    // The client must join the same raw texts in this order with nothing between them: "12", "Hi",
    // "5", "Al", "1" are signed as "12Hi5Al1".
    if (!signedBy(rid + text + stars + author + approved, hash)) return refused();
    // upd: 0 a comment with a rating, 1 a comment alone, 2 a rating alone.
    if (mode != 1 && mode != 2) mode = 0;
    bool ok = true;
    // With upd 0, 4 stars write a comment and a rating, 0 stars only the comment. The rating is
    // not tried when the comment failed.
    if (mode != 2) ok = store_.addComment(resource, text, static_cast<int>(starCount), author, static_cast<int>(approval));
    if (ok && mode != 1 && starCount > 0) ok = store_.addRating(resource, static_cast<int>(starCount));
    return ok ? Reply::text(200, "OK\n") : storeFailed();
  }

  if (script == "ReadComments.php") {
    if (!signedBy(rid, hash)) return refused();
    std::string s;
    // These defaults hold when a parameter is absent. The upper bounds checked below keep both
    // values within int for the casts.
    int64_t limit = 200, offset = 0;
    if (param("limit", s) && !toInt(s, 0, 10000, limit)) return badRequest("limit must be 0 to 10000");
    if (param("offset", s) && !toInt(s, 0, std::numeric_limits<int32_t>::max(), offset)) {
      return badRequest("offset must be a whole number");
    }
    std::vector<StoredComment> list;
    if (!store_.comments(resource, static_cast<int>(limit), static_cast<int>(offset), list)) return storeFailed();
    std::string body;
    for (const StoredComment& c : list) {
      // Only text and author can hold tabs or breaks, so only they pass through field. No comments
      // at all gives an empty body with a 200.
      body += std::to_string(c.id) + '\t' + std::to_string(c.resourceId) + '\t' + field(c.text) + '\t' +
              std::to_string(c.stars) + '\t' + field(c.author) + '\t' + std::to_string(c.approved) + '\n';
    }
    return Reply::text(200, body);
  }
  return Reply::notFound();
}

}  // namespace tvserver
