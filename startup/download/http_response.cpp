/*
 * Builds the request text for a file and judges the answer from its raw header text. HeaderReader
 * is fed until its state leaves More; its text then goes to isOkStatus and announcedLength, which
 * search it as a whole rather than line by line.
 */
#include "startup/download/http_response.h"

#include <cctype>

namespace dataserver {

std::string escapeBlanks(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == ' ')
      out += "%20";
    else
      out += c;
  }
  return out;
}

std::string requestText(std::string_view host, int port, std::string_view path,
                        std::string_view file) {
  // Path and file are joined without a separator, so the path must bring its own trailing slash.
  std::string target(path);
  target += file;
  std::string req = "GET ";
  req += escapeBlanks(target);
  req += " HTTP/1.1\r\nHost: ";
  req += host;
  if (port != kDefaultPort) {
    req += ':';
    req += std::to_string(port);
  }
  req += "\r\nUser-Agent: undefined\r\nConnection: close\r\n\r\n";
  return req;
}

HeaderReader::State HeaderReader::feed(char c) {
  if (state_ != State::More) return state_;
  if (dropNext_) {
    // The character after a CR (the LF) ends the line.
    dropNext_ = false;
    bool empty = line_.empty();
    text_ += line_;
    text_ += "\r\n";
    line_.clear();
    if (empty) state_ = State::Done;
    return state_;
  }
  if (c == '\r') {
    dropNext_ = true;
    return state_;
  }
  line_ += c;
  // Counting the unfinished line too bounds a header that never sends a CR.
  if (text_.size() + line_.size() > kMaxHeader) state_ = State::Refused;
  return state_;
}

// Finds a match at offset 9 in "HTTP/1.1 200 OK".
bool isOkStatus(std::string_view header) {
  static constexpr std::string_view kOk = "200 ok";
  if (header.size() < kOk.size()) return false;
  for (size_t i = 0; i + kOk.size() <= header.size(); ++i) {
    size_t j = 0;
    while (j < kOk.size() &&
           std::tolower(static_cast<unsigned char>(header[i + j])) == kOk[j])
      ++j;
    if (j == kOk.size()) return true;
  }
  return false;
}

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Requires at <= s.size(), or the subtraction wraps around, and a lower-case word, since only s is
// lowered.
bool startsWithNoCase(std::string_view s, size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (size_t j = 0; j < word.size(); ++j)
    if (std::tolower(static_cast<unsigned char>(s[at + j])) != word[j]) return false;
  return true;
}

}  // namespace

std::optional<uint32_t> announcedLength(std::string_view header) {
  static constexpr std::string_view kName = "content-length:";
  for (size_t i = 0; i + kName.size() < header.size(); ++i) {
    if (!startsWithNoCase(header, i, kName)) continue;
    size_t p = i + kName.size();
    // "Content-Length: 1234" gives 1234; without the space the match is skipped and the search
    // goes on.
    if (!isSpace(header[p]) || p + 1 >= header.size() || !isDigit(header[p + 1])) continue;
    // The first match decides: its digits must fit 32 bits.
    uint64_t v = 0;
    for (size_t q = p + 1; q < header.size() && isDigit(header[q]); ++q) {
      v = v * 10 + static_cast<uint64_t>(header[q] - '0');
      // Tested after each digit, so v cannot overflow its 64 bits: 4294967295 passes, 4294967296
      // gives no value.
      if (v > UINT32_MAX) return std::nullopt;
    }
    return static_cast<uint32_t>(v);
  }
  return std::nullopt;
}

}  // namespace dataserver
