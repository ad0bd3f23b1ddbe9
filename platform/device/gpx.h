// GPX tracks (track points, or route points when a file has no track), read with
// pugixml. Errors name the file and the line.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct GpxPoint {
  double latitude = 0, longitude = 0;
  float elevation = 0;
  double time = 0;  // seconds since 1970-01-01 UTC, when hasTime
  bool hasTime = false;
};

struct GpxTrack {
  std::vector<GpxPoint> points;
  // Every point has a time, and times never go back.
  bool timed() const;
};

// Reads a GPX file. On failure returns false and sets `error` to one line of the form
// "FILE:LINE: what is wrong".
bool readGpxFile(const std::string& path, GpxTrack& out, std::string& error);
bool parseGpx(const std::string& text, const std::string& nameForErrors, GpxTrack& out, std::string& error);

// ISO 8601 date and time ("2024-05-01T10:00:00Z", fractions and +hh:mm offsets
// allowed) to seconds since 1970 UTC.
bool parseIsoTime(const std::string& s, double& out);

}  // namespace plat
