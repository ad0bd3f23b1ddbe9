// The Range header of a request, as the server answers it: one byte range of a
// whole answer gives a 206 with its Content-Range, a range that lies wholly past the
// end gives a 416; anything else (several ranges, another unit, a header that does
// not parse) is ignored and the whole answer goes out with a plain 200.
#pragma once

#include <cstdint>
#include <string>

namespace tvserver {

struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable };
  Kind kind = Kind::Whole;
  uint64_t first = 0;  // Part: the first and the last byte sent, inclusive
  uint64_t last = 0;
};

// The answer to the Range header `value` (empty: none) of an answer of `size` bytes.
ByteRange byteRange(const std::string& value, uint64_t size);

}  // namespace tvserver
