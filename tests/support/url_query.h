// Reading the query of a request a test server saw: one value by its key, with its
// percent-encoding undone.
#pragma once

#include <string>

namespace tvtest {

// Percent-decoding of one query value.
inline std::string decodeQueryValue(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The decoded value of `key` in `query`, or "<absent>".
inline std::string queryValue(const std::string& query, const std::string& key) {
  const std::string k = key + "=";
  size_t i = 0;
  while (i <= query.size()) {
    const size_t amp = query.find('&', i);
    const std::string part = query.substr(i, amp == std::string::npos ? std::string::npos : amp - i);
    if (part.rfind(k, 0) == 0) return decodeQueryValue(part.substr(k.size()));
    if (amp == std::string::npos) break;
    i = amp + 1;
  }
  return "<absent>";
}

}  // namespace tvtest
