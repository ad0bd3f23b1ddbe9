// UTF-8 helpers for text editing and layout: counts and cuts by code point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::utf8 {

// The code point starting at byte `i` and the index after it; malformed bytes read
// as U+FFFD one byte at a time.
uint32_t decode(std::string_view s, size_t& i);
void append(std::string& out, uint32_t cp);
size_t length(std::string_view s);
// Byte offset of the n-th code point (s.size() when n is at or beyond the end).
size_t offset(std::string_view s, size_t n);
// The first n code points.
std::string_view prefix(std::string_view s, size_t n);

}  // namespace plat::utf8
