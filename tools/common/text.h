// Small text helpers shared by the tools.
#pragma once

#include <string>

namespace tvtools {

// Escapes a text for XML character data or attribute values.
std::string xmlEscape(const std::string& s);
// Replaces every occurrence of `from`, left to right, without rescanning the replacement.
std::string replaceAll(std::string s, const std::string& from, const std::string& to);

}  // namespace tvtools
