/*
 * Builds the signed addresses of the comment service, sends the counters as resumable tasks, and
 * posts or reads comments while the calling thread waits. Request addresses go through scriptUrl,
 * and each hash is taken over the raw values plus the signing key, before any percent-encoding. A
 * read starts from the packaged entries of comments2, lets readReply append the service's rows to
 * the shared static list comments, and skips ids that are already packaged. comments2 stands
 * reversed for the length of that read, and the copy-back of the texts depends on both lists
 * having the same order at that moment.
 */
#include "poi/db_comments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/codec/md5.h"
#include "platform/device/file_write.h"
#include "state/ma_service_fields.h"
#include "platform/net/http.h"
#include "startup/download/progress.h"

namespace {

// Only ASCII white space counts, so no byte of a multi-byte UTF-8 character is taken for a space
// and trim cannot cut into one.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && isSpace(s[a])) ++a;
  while (b > a && isSpace(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// The whole (trimmed) text as a 32-bit integer; none when it is not one.
bool parseWhole(std::string_view s, int& out) {
  const std::string t = trim(s);
  if (t.empty()) return false;
  const char* first = t.data();
  // from_chars accepts no leading plus sign, so it is stepped over here: "+5" reads as 5.
  if (*first == '+') ++first;
  int v = 0;
  auto [p, ec] = std::from_chars(first, t.data() + t.size(), v);
  // The number must reach the end of the text: "12a" stops at the "a" and is refused. A value too
  // large for int comes back as an error. `out` is written only on success, so callers choose
  // their own fallback.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  out = v;
  return true;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  // An empty `from` would be found at every position without moving i forward, and the loop would
  // never end.
  if (from.empty()) return;
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  for (;;) {
    const size_t j = s.find(from, i);
    if (j == std::string::npos) break;
    out.append(s, i, j - i);
    out.append(to);
    // The search goes on behind the match in the source text, so inserted text is not searched
    // again, even when `to` contains `from`.
    i = j + from.size();
  }
  out.append(s, i, std::string::npos);
  s = std::move(out);
}

// A request that finished in time without an error.
bool succeeded(const plat::net::HttpRequest& r) { return r.isDone() && r.error().empty(); }

plat::Task counter(const char* script, int rid) {
  plat::net::HttpRequest r = plat::net::HttpRequest::get(DBComments::counterUrl(script, rid));
  co_await r;
}

}  // namespace

std::string DBComments::Md5Sum(const std::string& text) { return plat::codec::md5Hex(text); }

std::string DBComments::scriptUrl(const std::string& script, const std::string& query) {
  return maServiceAddresses::commentServer + "/tarvolen/comments/" + script + "?" + query;
}

std::string DBComments::escapeUrl(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The byte is unsigned so that values from 0x80 up give a table index of 8 to 15; a signed char
  // would give a negative one. The bytes C3 A9 of one accented letter become %C3%A9.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string DBComments::counterUrl(const char* script, int rid) {
  const std::string r = std::to_string(rid);
  return scriptUrl(script, "id=&resource_id=" + escapeUrl(r) + "&hash=" +
                               Md5Sum(r + maServiceAddresses::commentSigning));
}

std::string DBComments::addCommentUrl(int rid, const std::string& comment, int star, const std::string& author,
                                      int upd) {
  const std::string r = std::to_string(rid), st = std::to_string(star);
  // The payload joins the id, comment, stars, author and the "1" sent as `approved`, in this order
  // and unencoded. For point 12, comment "ok", 4 stars and author "A" it is "12ok4A1" followed by
  // the key. `upd` is not part of it.
  const std::string hash = Md5Sum(r + comment + st + author + "1" + maServiceAddresses::commentSigning);
  return scriptUrl(addCommentURL, "id=&resource_id=" + escapeUrl(r) + "&comment_text=" + escapeUrl(comment) +
                                      "&stars=" + st + "&author=" + escapeUrl(author) + "&approved=1&hash=" +
                                      hash + "&upd=" + std::to_string(upd));
}

std::string DBComments::readCommentsUrl(int rid, int limit, int offset) {
  const std::string r = std::to_string(rid);
  return scriptUrl(ReadCommentsURL, "resource_id=" + escapeUrl(r) + "&hash=" +
                                        Md5Sum(r + maServiceAddresses::commentSigning) +
                                        "&limit=" + std::to_string(limit) + "&offset=" + std::to_string(offset));
}

plat::Task DBComments::AddView(int rid) { return counter(addView, rid); }
plat::Task DBComments::AddLike(int rid) { return counter(addLike, rid); }
plat::Task DBComments::AddMail(int rid) { return counter(addMail, rid); }
plat::Task DBComments::AddPhoto(int rid) { return counter(addPhoto, rid); }
plat::Task DBComments::AddTel(int rid) { return counter(addTel, rid); }

plat::Task DBComments::AddViewsOff(std::vector<int>& off, std::string fileToDelete) {
  // The ids to send are those queued when the pass begins; each is removed only
  // after its own request succeeded, so a failed one stays queued and one queued
  // meanwhile waits for the next pass.
  const std::vector<int> batch = off;
  for (int id : batch) {
    plat::net::HttpRequest r = plat::net::HttpRequest::get(counterUrl(addView, id));
    co_await r;
    if (!succeeded(r)) continue;
    // Searched again after the wait, because `off` may have changed while the task was suspended.
    // One entry goes per success: an id queued twice is in the batch twice and is removed once for
    // each.
    auto it = std::find(off.begin(), off.end(), id);
    if (it != off.end()) off.erase(it);
  }
  // With an error_code these file calls report trouble through it instead of throwing out of the
  // task.
  std::error_code ec;
  if (off.empty()) {
    std::filesystem::remove(fileToDelete, ec);
  } else if (std::filesystem::exists(fileToDelete, ec)) {
    // The file keeps exactly the ids still unsent.
    std::string bytes;
    for (int id : off) {
      // Four bytes per id, lowest first, whatever the byte order of the machine. Id 300 is written
      // as 2C 01 00 00.
      const uint32_t v = static_cast<uint32_t>(id);
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    if (!plat::replaceFile(fileToDelete, bytes))
      std::fprintf(stderr, "warning: could not rewrite the offline view queue %s\n", fileToDelete.c_str());
  }
}

std::string DBComments::authorWithDate(const std::string& aut) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return (aut.empty() ? std::string("-") : aut) + " - " + date;
}

bool DBComments::AddComment(int rid, std::string comment, int star, std::string aut, int upd) {
  if (upd != 1 && upd != 2) upd = 0;
  // Tabs and line feeds separate the fields and lines of the service's replies.
  for (std::string* s : {&comment, &aut}) {
    replaceAll(*s, "\t", " ");
    replaceAll(*s, "\n", "     ");
  }
  // The address is built after the replacements, so the hash covers the texts exactly as they are
  // sent.
  plat::net::HttpRequest r =
      plat::net::HttpRequest::get(addCommentUrl(rid, comment, star, authorWithDate(aut), upd));
  return r.wait(kWaitSeconds) && succeeded(r);
}

// Splits the reply at line feeds and each line at tabs. Field 0 is the id, 2 the text, 3 the
// stars, 4 the author and 5 the approval; field 1 is not read. Rows are appended, so entries
// already in `comments` stay, as do rows taken before a short line ends the parse.
bool DBComments::readReply(const std::string& reply) {
  size_t start = 0;
  for (;;) {
    const size_t nl = reply.find('\n', start);
    // The piece after the last line feed is not a line.
    if (nl == std::string::npos) break;
    const std::string_view line(reply.data() + start, nl - start);
    start = nl + 1;
    std::vector<std::string_view> f;
    size_t a = 0;
    for (;;) {
      const size_t t = line.find('\t', a);
      f.push_back(line.substr(a, t == std::string_view::npos ? std::string_view::npos : t - a));
      if (t == std::string_view::npos) break;
      a = t + 1;
    }
    // An empty line splits into one empty field, so it fails the reply too. Fields beyond the
    // sixth are ignored.
    if (f.size() < 6) return false;
    int approval = 0;
    // An approval that is not a whole number hides the comment like any value but 1.
    if (!parseWhole(f[5], approval) || approval != 1) continue;
    data d;
    if (!parseWhole(f[0], d.id)) d.id = 0;
    d.comment_text = unescapeIncoming(std::string(f[2]));
    if (!parseWhole(f[3], d.stars)) d.stars = 0;
    d.author = trim(f[4]);
    if (d.author.empty()) d.author = "-";
    d.approved = true;
    const bool packaged =
        std::any_of(comments2.begin(), comments2.end(), [&](const data& p) { return p.id == d.id; });
    if (!packaged) comments.push_back(std::move(d));
  }
  return true;
}

bool DBComments::GetComments(int rid, int limit, int offset) {
  comments.clear();
  // While the read runs the packaged comments stand in reverse; they are put back in
  // their stored order whatever the outcome.
  std::reverse(comments2.begin(), comments2.end());
  // The destructor turns comments2 back on each way out, including the early returns below.
  struct Restore {
    ~Restore() { std::reverse(comments2.begin(), comments2.end()); }
  } restore;
  for (const data& d : comments2) comments.push_back(d);
  // readReply appends behind these entries, so the first `packaged` items of both lists match
  // index by index until the final reverse.
  const size_t packaged = comments2.size();

  plat::net::HttpRequest r = plat::net::HttpRequest::get(readCommentsUrl(rid, limit, offset));
  if (!r.wait(kWaitSeconds) || !succeeded(r)) return false;
  if (!readReply(r.text())) return false;
  // The incoming unescaping applies to every entry once more, packaged ones included.
  for (data& d : comments) d.comment_text = unescapeIncoming(d.comment_text);
  // comments2 is reversed here, like the packaged entries copied into comments.
  for (size_t i = 0; i < packaged; ++i) comments2[i].comment_text = comments[i].comment_text;
  gui1Progress::hideProgress();
  // With packaged P1, P2 and a reply of A, B the list is P2, P1, A, B here and B, A, P1, P2
  // afterwards.
  std::reverse(comments.begin(), comments.end());
  return true;
}

// Does not clear `comments` first, so calling it on a filled list adds the packaged entries behind
// what is there.
void DBComments::copyComments() {
  for (const data& d : comments2) comments.push_back(d);
}

// Percent signs are dropped and underscores become spaces, which unescapeIncoming cannot undo. A
// line feed turned into "[n]" here is out of reach of AddComment's line feed replacement.
std::string DBComments::escapeOutgoing(const std::string& text) {
  std::string s = text;
  replaceAll(s, "\n", "[n]");
  replaceAll(s, "%", "");
  replaceAll(s, "_", " ");
  replaceAll(s, "'", "&#39;");
  replaceAll(s, "\"", "&quot;");
  return s;
}

// Trims before the markers become line feeds, so "[n]hi" keeps its leading line feed after one
// pass.
std::string DBComments::unescapeIncoming(const std::string& text) {
  std::string s = trim(text);
  replaceAll(s, "<br>", "\n");
  replaceAll(s, "&#39;", "'");
  replaceAll(s, "&quot;", "\"");
  replaceAll(s, "[n]", "\n");
  return s;
}
