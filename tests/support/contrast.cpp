#include "support/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "support/picture_compare.h"
#include "support/scratch_dir.h"

namespace tvtest {

namespace {

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb pixelAt(const plat::codec::Image& img, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}

int key(const Rgb& c) { return (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3); }

int farthestChannel(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string hex(const Rgb& c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", c.r & 255, c.g & 255, c.b & 255);
  return b;
}

}  // namespace

double relativeLuminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrastRatio(const Rgb& a, const Rgb& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The most frequent colour of the pixels for which `keep` (x, y, colour) holds, as
// the mean of its colour bin; false when there is none.
template <typename Keep>
bool dominant(const plat::codec::Image& img, int x0, int y0, int x1, int y1, Keep keep, Rgb& out, int* count) {
  std::map<int, std::pair<int, Rgb>> bins;  // count and channel sums of each colour bin
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb c = pixelAt(img, x, y);
      if (!keep(x, y, c)) continue;
      ++n;
      auto& [k, sum] = bins[key(c)];
      ++k;
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
    }
  if (count) *count = n;
  if (bins.empty()) return false;
  const auto top = std::max_element(bins.begin(), bins.end(),
                                    [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
  const int k = top->second.first;
  const Rgb sum = top->second.second;
  out = {(sum.r + k / 2) / k, (sum.g + k / 2) / k, (sum.b + k / 2) / k};
  return true;
}

// How far `c` lies from the blends of `a` and `b` (the anti-aliased edge between
// them), in the worst channel.
int fromBlends(const Rgb& c, const Rgb& a, const Rgb& b) {
  const double d[3] = {double(b.r - a.r), double(b.g - a.g), double(b.b - a.b)};
  const double v[3] = {double(c.r - a.r), double(c.g - a.g), double(c.b - a.b)};
  const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double t = dd > 0 ? std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / dd, 0.0, 1.0) : 0.0;
  double worst = 0;
  for (int i = 0; i < 3; ++i) worst = std::max(worst, std::fabs(v[i] - t * d[i]));
  return static_cast<int>(worst);
}

bool pixelBox(const plat::codec::Image& img, const plat::Rect& area, int& x0, int& y0, int& x1, int& y1) {
  x0 = std::max(0, static_cast<int>(std::floor(area.x)));
  y0 = std::max(0, static_cast<int>(std::floor(area.y)));
  x1 = std::min(img.width, static_cast<int>(std::ceil(area.xMax())));
  y1 = std::min(img.height, static_cast<int>(std::ceil(area.yMax())));
  return x1 > x0 && y1 > y0;
}

}  // namespace

InkMeasure measureInkOver(const plat::codec::Image& img, const plat::Rect& area, const Rgb& around) {
  InkMeasure m;
  int x0, y0, x1, y1;
  if (!pixelBox(img, area, x0, y0, x1, y1)) return m;
  m.pixels = (x1 - x0) * (y1 - y0);
  // The two pictures' colours: the most frequent colour that is not what lies around
  // the under picture, then the most frequent one that is neither of those nor an edge
  // between them.
  const auto first = [&](int, int, const Rgb& c) { return farthestChannel(c, around) > kInkStep; };
  if (!dominant(img, x0, y0, x1, y1, first, m.background, nullptr)) return m;
  const auto second = [&](int, int, const Rgb& c) {
    return first(0, 0, c) && farthestChannel(c, m.background) > kInkStep &&
           fromBlends(c, m.background, around) > kInkStep;
  };
  if (dominant(img, x0, y0, x1, y1, second, m.ink, &m.inkPixels)) m.ratio = contrastRatio(m.ink, m.background);
  return m;
}

InkMeasure measureMainInk(const plat::codec::Image& img, const plat::Rect& area) {
  InkMeasure m;
  int x0, y0, x1, y1;
  if (!pixelBox(img, area, x0, y0, x1, y1)) return m;
  m.pixels = (x1 - x0) * (y1 - y0);
  m.ratio = 1;
  const auto any = [](int, int, const Rgb&) { return true; };
  if (!dominant(img, x0, y0, x1, y1, any, m.background, nullptr)) return m;
  // The blends of the background with the ink are its anti-aliased edge, not ink; the
  // blend test needs the ink, so the first guess (the most frequent other colour) is
  // refined once with the edge left out.
  const auto other = [&](int, int, const Rgb& c) { return farthestChannel(c, m.background) > kInkStep; };
  if (!dominant(img, x0, y0, x1, y1, other, m.ink, &m.inkPixels)) return m;
  const Rgb guess = m.ink;
  const auto notEdge = [&](int, int, const Rgb& c) {
    return other(0, 0, c) && (farthestChannel(c, guess) <= kInkStep || fromBlends(c, m.background, guess) > kInkStep);
  };
  dominant(img, x0, y0, x1, y1, notEdge, m.ink, &m.inkPixels);
  m.ratio = contrastRatio(m.ink, m.background);
  return m;
}

InkMeasure measureInk(const plat::codec::Image& img, const plat::Rect& area) {
  InkMeasure m;
  int x0, y0, x1, y1;
  if (!pixelBox(img, area, x0, y0, x1, y1)) return m;
  m.pixels = (x1 - x0) * (y1 - y0);
  dominant(
      img, x0, y0, x1, y1, [](int, int, const Rgb&) { return true; }, m.background, nullptr);
  // The ink: the pixels that differ from the background, and of them the one at the
  // 90th percentile of ratio.
  std::vector<std::pair<double, Rgb>> ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb c = pixelAt(img, x, y);
      if (farthestChannel(c, m.background) > kInkStep) ink.emplace_back(contrastRatio(c, m.background), c);
    }
  m.inkPixels = static_cast<int>(ink.size());
  if (ink.empty()) return m;
  const size_t at = (ink.size() - 1) * 9 / 10;
  std::nth_element(ink.begin(), ink.begin() + static_cast<std::ptrdiff_t>(at), ink.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  m.ratio = ink[at].first;
  m.ink = ink[at].second;
  return m;
}

bool matches(const plat::GUIRecord& r, const BoxMatch& m) {
  auto same = [](const std::string& field, const std::string& want) {
    if (want.empty()) return true;
    if (want.back() == '*') return field.compare(0, want.size() - 1, want, 0, want.size() - 1) == 0;
    if (want.front() == '*')
      return field.size() >= want.size() - 1 &&
             field.compare(field.size() - (want.size() - 1), want.size() - 1, want, 1, want.size() - 1) == 0;
    return field == want;
  };
  return same(r.plainText, m.text) && same(r.style, m.style) && same(r.image, m.image) && same(r.kind, m.kind);
}

namespace {

// The part of a record's box to measure: inside its clip, and only when at least half
// its height shows there (a row that a scroll view cuts to a sliver is not read).
bool shownPart(const plat::GUIRecord& r, BoxPart part, plat::Rect& out) {
  const plat::Rect box = part == BoxPart::Text ? r.textRect : r.imageRect;
  const float x0 = std::max(box.x, r.visible.x), y0 = std::max(box.y, r.visible.y);
  const float x1 = std::min(box.xMax(), r.visible.xMax()), y1 = std::min(box.yMax(), r.visible.yMax());
  if (x1 - x0 < 1 || y1 - y0 < 1 || y1 - y0 < 0.5f * std::fabs(box.height)) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

ContrastLine measureCase(const plat::codec::Image& img, const std::vector<plat::GUIRecord>& records,
                         const ContrastCase& c) {
  ContrastLine line;
  const bool over = !c.under.text.empty() || !c.under.style.empty() || !c.under.image.empty() || !c.under.kind.empty();
  // The picture under it: the last one of them drawn.
  plat::Rect underArea;
  const plat::GUIRecord* under = nullptr;
  for (const plat::GUIRecord& r : records)
    if (over && matches(r, c.under) && shownPart(r, BoxPart::Picture, underArea)) under = &r;
  if (over && !under) return line;
  for (const plat::GUIRecord& r : records) {
    plat::Rect area;
    if (!matches(r, c.match) || !shownPart(r, c.part, area)) continue;
    const InkMeasure m = under       ? measureInkOver(img, area, measureInk(img, underArea).background)
                         : c.mainInk ? measureMainInk(img, area)
                                     : measureInk(img, area);
    if (m.pixels == 0) continue;
    if (line.found++ == 0 || m.ratio < line.lowest) {
      line.lowest = m.ratio;
      line.worst = r.plainText.empty() ? "picture " + r.image : r.plainText;
      line.measure = m;
    }
  }
  return line;
}

void expectContrast(const plat::codec::Image& img, const std::vector<plat::GUIRecord>& records,
                    const std::vector<ContrastCase>& cases) {
  for (const ContrastCase& c : cases) {
    const ContrastLine line = measureCase(img, records, c);
    std::string worst = line.worst.substr(0, 40);
    std::replace(worst.begin(), worst.end(), '\n', ' ');
    std::printf("contrast | %-24s | %-32s | %5.2f | %4.1f | %s on %s | %s\n", c.screen.c_str(), c.box.c_str(),
                line.found ? line.lowest : 0.0, c.least, hex(line.measure.ink).c_str(),
                hex(line.measure.background).c_str(), worst.c_str());
    EXPECT_GT(line.found, 0) << c.screen << ": " << c.box << " is not on the screen";
    if (line.found)
      EXPECT_GE(line.lowest, c.least) << c.screen << ": " << c.box << " (\"" << line.worst << "\") is "
                                      << hex(line.measure.ink) << " on " << hex(line.measure.background);
  }
}

void expectContrast(const std::string& dir, const std::vector<ContrastCase>& cases) {
  std::map<std::string, std::vector<ContrastCase>> byScreen;
  std::vector<std::string> order;
  for (const ContrastCase& c : cases) {
    if (!byScreen.count(c.screen)) order.push_back(c.screen);
    byScreen[c.screen].push_back(c);
  }
  for (const std::string& screen : order) {
    SCOPED_TRACE(screen);
    plat::codec::Image img;
    std::vector<plat::GUIRecord> records;
    const std::string base = dir + "/" + screen;
    if (!loadPng(base + ".png", img)) {
      ADD_FAILURE() << "no picture " << base << ".png";
      continue;
    }
    if (!plat::GUIRecorder::parseTable(ScratchDir::read(base + ".gui.tsv"), records) || records.empty()) {
      ADD_FAILURE() << "no GUI records in " << base << ".gui.tsv";
      continue;
    }
    expectContrast(img, records, byScreen[screen]);
  }
}

}  // namespace tvtest
