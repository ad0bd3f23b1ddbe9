/*
 * Reading helpers whose failures come back as return values: the file checks answer false, and the
 * number parsers write their output only on success. A reader calls open first and, when the
 * contents contradict their counts, reportMalformed, which adds to a running count and clears the
 * file's flag in intro::bins along with intro::dataExists.
 */
#include "startup/data/data_file_io.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/codec/numtext.h"
#include "state/binary_reader.h"
#include "startup/intro.h"

namespace datafile {

bool exists(const std::string& path) {
  // With an error code the query does not throw on a file system error; it answers false.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool open(BinaryReader& reader, const std::string& path) {
  // The reader refuses what is not a regular file itself, with the one status call
  // that also gives it the length.
  return reader.open(path);
}

namespace {
int reports = 0;
}  // namespace

int malformedReports() { return reports; }

void reportMalformed(const std::string& path, int fileNumber) {
  ++reports;
  std::fprintf(stderr, "warning: data file %s is malformed; its contents were not used\n",
               path.c_str());
  // The upper bound also covers a table not filled yet: the file is then only counted and named.
  if (fileNumber >= 0 && fileNumber < static_cast<int>(intro::bins.size())) {
    intro::bins[fileNumber] = false;
    intro::dataExists = false;
  }
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty pattern would match at every position without moving i forward, so the loop would
  // never end.
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (true) {
    size_t j = s.find(from, i);
    if (j == std::string_view::npos) break;
    out.append(s.substr(i, j - i));
    out.append(to);
    // The search resumes behind the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "a" gives "aa".
    i = j + from.size();
  }
  out.append(s.substr(i));
  return out;
}

bool parseInt(std::string_view s, int& out) {
  std::string t = trim(s);
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars takes a minus sign but no plus.
  if (b != e && *b == '+') ++b;
  int v = 0;
  auto r = std::from_chars(b, e, v);
  // Rejects leftovers such as "12a", values beyond int and blank text; out then keeps its old
  // value.
  if (r.ec != std::errc() || r.ptr != e || b == e) return false;
  out = v;
  return true;
}

bool parseFloat(std::string_view s, float& out) {
  std::optional<float> v = plat::codec::parseFloat(s);
  if (!v) return false;
  out = *v;
  return true;
}

}  // namespace datafile
