// Whole-number texts for the tools. Decimal numbers are written and read with the
// platform's locale-free formatter (platform/codec/numtext.h), the same one the app
// reads them back with; the platform has no integer parser, so this one lives here.
#pragma once

#include <string>

namespace tvtools {

// Parses a whole decimal text with an optional sign ("42", "+7", "-3"); false when
// it is not one (white space, a fraction or an empty text). No locale is involved.
bool parseInt(const std::string& s, long long& out);

}  // namespace tvtools
