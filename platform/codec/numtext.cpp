#include "platform/codec/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace plat::codec {

namespace {

template <class T>
std::string formatShortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  // Fixed notation of a double needs at most 309 integer digits plus the shortest
  // fraction (up to 17 significant digits after leading zeros of up to 324).
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (res.ec != std::errc()) return "NaN";
  return std::string(buf, res.ptr);
}

std::string_view trim(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  if (equalsNoCase(s, "nan")) return std::numeric_limits<T>::quiet_NaN();
  if (equalsNoCase(s, "infinity") || equalsNoCase(s, "inf")) {
    T inf = std::numeric_limits<T>::infinity();
    return negative ? -inf : inf;
  }
  // from_chars takes neither a sign nor a lone leading point in every form we accept,
  // so the sign is handled above and the digits must start with a digit or a point.
  if (!(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return std::nullopt;
  T value{};
  auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string formatFloat(float v) { return formatShortest(v); }
std::string formatDouble(double v) { return formatShortest(v); }

std::string formatFixed(double v, int decimals) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  decimals = std::clamp(decimals, 0, 17);
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "NaN";
  return std::string(buf, res.ptr);
}

std::optional<float> parseFloat(std::string_view text) { return parseNumber<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseNumber<double>(text); }

float roundDecimals(float v, int decimals) {
  auto back = parseFloat(formatFixed(v, decimals));
  return back ? *back : v;
}

}  // namespace plat::codec
