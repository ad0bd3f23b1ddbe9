// The own-pins file as the main scene reads it, and the marker of one own pin.
//
// The file is intro::customPath + "custom": UTF-8 text, one pin a line, lines ended
// by a line feed (a CR before it is ignored), five fields separated by "|":
//   id | name | description (newlines written as "^") | longitude | latitude
// The coordinates are 32-bit floats in the locale-free shortest text. No character
// is escaped, so the writer replaces "|" and line breaks before writing (poi/own_pins.h).
// `mg` is a namespace reopened by every folder that adds to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class ma;
namespace Tilvar {
class Marker;
}

namespace mg {

// The own-pins file's path.
std::string pinsFile();

// One parsed line of the file.
struct PinLine {
  int id = 0;
  std::string name;
  std::string description;  // as stored: "^" for each newline
  float lon = 0, lat = 0;   // degrees
};

// A line (without its line feed) as a pin: at least five fields, field 0 a decimal
// int, fields 3 and 4 finite degrees on the globe. Anything else is no pin.
std::optional<PinLine> parsePinLine(std::string_view line);

// A marker for an own pin at (lon, lat), named `name`, made from `app`'s marker
// template: on the marker layer, showing the picture of marker
// type 0 in render queue 2300, id `id`, range 2, type 0, real importance 50, custom
// and on, with the cut-off of the filter rows, placed in its longitude band. It is
// not added to ma::lm. nullptr without a map or template.
Tilvar::Marker* createPinMarker(ma& app, int id, const std::string& name, float lon, float lat);

}  // namespace mg
