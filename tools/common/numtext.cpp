/*
 * A text counts only if from_chars reads it to the end.
 */
#include "tools/common/numtext.h"

#include <charconv>
#include <system_error>

namespace tvtools {

bool parseInt(const std::string& s, long long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars takes a minus sign but no plus.
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && b != e;
}

}  // namespace tvtools
