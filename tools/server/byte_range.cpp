#include "tools/server/byte_range.h"

#include <cctype>
#include <limits>
#include <optional>

namespace tvserver {

namespace {

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Decimal digits; a number too large for 64 bits counts as the largest one (it lies
// past the end of any answer all the same). None for anything but digits.
std::optional<uint64_t> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return std::numeric_limits<uint64_t>::max();
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

ByteRange byteRange(const std::string& value, uint64_t size) {
  ByteRange whole;
  const std::string v = trimmed(value);
  const std::string unit = "bytes=";
  if (v.size() <= unit.size() || v.compare(0, unit.size(), unit) != 0) return whole;
  const std::string wanted = trimmed(v.substr(unit.size()));
  // Several ranges are answered whole (a server may ignore a Range header).
  if (wanted.find(',') != std::string::npos) return whole;
  const size_t dash = wanted.find('-');
  if (dash == std::string::npos) return whole;
  const std::string a = trimmed(wanted.substr(0, dash)), b = trimmed(wanted.substr(dash + 1));
  ByteRange r;
  r.kind = ByteRange::Kind::Part;
  if (a.empty()) {
    // The last n bytes.
    const auto n = number(b);
    if (!n) return whole;
    if (*n == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable, 0, 0};
    r.first = *n >= size ? 0 : size - *n;
    r.last = size - 1;
    return r;
  }
  const auto first = number(a);
  if (!first) return whole;
  std::optional<uint64_t> last;
  if (!b.empty()) {
    last = number(b);
    if (!last || *last < *first) return whole;
  }
  if (*first >= size) return {ByteRange::Kind::Unsatisfiable, 0, 0};
  r.first = *first;
  r.last = last && *last < size - 1 ? *last : size - 1;
  return r;
}

}  // namespace tvserver
