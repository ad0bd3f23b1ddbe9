// Locale-free number texts: the shortest text that reads back to the same value,
// with "." as decimal point, and a fixed-decimals form for coordinates.
#pragma once

#include <string>

namespace tvtools {

std::string shortestText(double v);
std::string shortestText(float v);
std::string fixedText(double v, int decimals);
// Parses a whole decimal text; false when it is not one (no locale involved).
bool parseInt(const std::string& s, long long& out);
// Parses a decimal number with "." as separator; false when it is not one.
bool parseDouble(const std::string& s, double& out);

}  // namespace tvtools
