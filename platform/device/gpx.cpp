/*
 * Turns GPX text into a list of points that is either wholly timed, with times that never go back,
 * or wholly untimed. parseGpx collects the point nodes first, then checks and converts them one by
 * one; the first bad value ends the run with an empty track and an error naming its line. Time
 * texts go through parseIsoTime, which works out UTC seconds by its own calendar arithmetic and so
 * does not depend on the machine's time zone.
 */
#include "platform/device/gpx.h"

#include "platform/codec/numtext.h"
#include "platform/device/text_file.h"

#include <optional>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

namespace plat {

namespace {

bool parseDouble(const char* s, double& out) {
  std::optional<double> v = codec::parseDouble(s);
  // NaN has to be refused here, because the range tests in parseGpx (abs(x) > 90) are false for it
  // and would let it through.
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end of its year; January and
  // February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306
  // and doe 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool digits(const std::string& s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

bool parseIsoTime(const std::string& in, double& out) {
  std::string s = in;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t b = 0;
  while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  s = s.substr(b);
  int Y, M, D, h, m, sec;
  // digits() checks its own bounds, but the tests of s[4] to s[16] rely on the length test that
  // precedes them.
  if (!digits(s, 0, 4, Y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, M) || s[7] != '-' ||
      !digits(s, 8, 2, D) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, h) || s[13] != ':' ||
      !digits(s, 14, 2, m) || s[16] != ':' || !digits(s, 17, 2, sec))
    return false;
  // A leap second (60) is accepted and counts as the first second of the next minute.
  if (M < 1 || M > 12 || D < 1 || D > 31 || h > 23 || m > 59 || sec > 60) return false;
  size_t p = 19;
  double frac = 0;
  if (p < s.size() && s[p] == '.') {
    size_t q = p + 1;
    double scale = 0.1;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9') {
      frac += (s[q] - '0') * scale;
      scale /= 10;
      ++q;
    }
    if (q == p + 1) return false;
    p = q;
  }
  int offset = 0;
  if (p < s.size()) {
    if (s[p] == 'Z' && p + 1 == s.size()) {
      p = s.size();
    } else if ((s[p] == '+' || s[p] == '-') && s.size() == p + 6 && s[p + 3] == ':') {
      int oh, om;
      if (!digits(s, p + 1, 2, oh) || !digits(s, p + 4, 2, om)) return false;
      // The offset is subtracted below, since local time is ahead of UTC by it: 12:00:00+02:00
      // gives 7200 and so 10:00:00 UTC. A text with no zone is taken as UTC.
      offset = (oh * 60 + om) * 60 * (s[p] == '-' ? -1 : 1);
      p = s.size();
    } else {
      return false;
    }
  }
  out = static_cast<double>(daysFromCivil(Y, static_cast<unsigned>(M), static_cast<unsigned>(D)) * 86400 +
                            h * 3600 + m * 60 + sec - offset) +
        frac;
  return true;
}

bool GpxTrack::timed() const {
  if (points.empty()) return false;
  for (const auto& p : points)
    if (!p.hasTime) return false;
  return true;
}

bool parseGpx(const std::string& text, const std::string& name, GpxTrack& out, std::string& error) {
  out.points.clear();
  // Clears `out` as well, so a caller never sees the points read before the error.
  auto fail = [&](ptrdiff_t offset, const std::string& what) {
    error = name + ":" + std::to_string(lineOfOffset(text, offset)) + ": " + what;
    out.points.clear();
    return false;
  };
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) return fail(res.offset, std::string("not well-formed XML (") + res.description() + ")");
  pugi::xml_node gpx = doc.child("gpx");
  if (!gpx) return fail(0, "no <gpx> element");

  std::vector<pugi::xml_node> pts;
  for (pugi::xml_node trk : gpx.children("trk"))
    for (pugi::xml_node seg : trk.children("trkseg"))
      for (pugi::xml_node pt : seg.children("trkpt")) pts.push_back(pt);
  // Route points are used only when no track has a point; the two are never mixed.
  if (pts.empty())
    for (pugi::xml_node rte : gpx.children("rte"))
      for (pugi::xml_node pt : rte.children("rtept")) pts.push_back(pt);
  if (pts.empty()) return fail(gpx.offset_debug(), "the file has no track points");

  for (pugi::xml_node n : pts) {
    GpxPoint p;
    ptrdiff_t at = n.offset_debug();
    pugi::xml_attribute la = n.attribute("lat"), lo = n.attribute("lon");
    if (!la || !lo) return fail(at, "a point without lat or lon");
    if (!parseDouble(la.value(), p.latitude) || std::abs(p.latitude) > 90)
      return fail(at, std::string("bad latitude \"") + la.value() + "\"");
    if (!parseDouble(lo.value(), p.longitude) || std::abs(p.longitude) > 180)
      return fail(at, std::string("bad longitude \"") + lo.value() + "\"");
    if (pugi::xml_node ele = n.child("ele")) {
      double e;
      if (!parseDouble(ele.child_value(), e))
        return fail(ele.offset_debug(), std::string("bad elevation \"") + ele.child_value() + "\"");
      p.elevation = static_cast<float>(e);
    }
    if (pugi::xml_node t = n.child("time")) {
      if (!parseIsoTime(t.child_value(), p.time))
        return fail(t.offset_debug(), std::string("bad time \"") + t.child_value() + "\"");
      p.hasTime = true;
    }
    if (!out.points.empty()) {
      const GpxPoint& prev = out.points.back();
      // Comparing with the previous point is enough to make all points agree. Equal times pass.
      if (prev.hasTime != p.hasTime) return fail(at, "some points have a time and others not");
      if (p.hasTime && p.time < prev.time) return fail(at, "time goes back");
    }
    out.points.push_back(p);
  }
  return true;
}

bool readGpxFile(const std::string& path, GpxTrack& out, std::string& error) {
  std::string text;
  return readTextFile(path, text, error) && parseGpx(text, path, out, error);
}

}  // namespace plat
