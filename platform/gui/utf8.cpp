/*
 * Converts between UTF-8 bytes and code points. decode is the one place that reads bytes: length
 * and offset step through the text with it, and prefix cuts where offset stops, so counts and cuts
 * agree even on malformed input.
 */
#include "platform/gui/utf8.h"

namespace plat::utf8 {

// `i` must be below s.size(), as the first byte is read unchecked.
uint32_t decode(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto bits = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
  if (c < 0x80) {
    ++i;
    return c;
  }
  // Lead bytes C0 and C1 are refused, since they would spell ASCII in two bytes.
  if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
    uint32_t cp = (static_cast<uint32_t>(c & 0x1F) << 6) | bits(1);
    i += 2;
    return cp;
  }
  if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    uint32_t cp = (static_cast<uint32_t>(c & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    // Refuses overlong forms and surrogates, which then fall through to U+FFFD.
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  }
  if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
    uint32_t cp = (static_cast<uint32_t>(c & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  // Skipping one byte finds the next good character again: E2 82 41 reads as U+FFFD, U+FFFD, "A".
  ++i;
  return 0xFFFD;
}

void append(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t length(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) decode(s, i);
  return n;
}

size_t offset(std::string_view s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) decode(s, i);
  return i;
}

std::string_view prefix(std::string_view s, size_t n) { return s.substr(0, offset(s, n)); }

}  // namespace plat::utf8
