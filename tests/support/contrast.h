// How well the texts and icons of a rendered screen stand out: the contrast ratio of
// the WCAG (relative luminance L of the sRGB colours, (L1 + 0.05) / (L2 + 0.05),
// 1 to 21) between what a box shows and what it is drawn on, measured on the
// picture itself, so that it tells what the user sees whatever the skin, the
// pictures and the draw order did.
//
// The boxes are found through the GUI's records of the same frame (GUIRecorder; a
// scripted run saves them as NAME.gui.tsv beside NAME.png): a text's box is the block
// of its laid-out lines, an icon's the rectangle its picture was drawn in. In a box
// the background is the most frequent colour; the ink is every pixel that differs
// from it by more than kInkStep in some channel, and its colour, for the ratio, is
// the ink pixel at the 90th percentile of ratio against the background (the inside
// of the strokes rather than their anti-aliased edges or a stray pixel). A box with
// no ink at all measures 1. Only the part of a box inside its record's clip is
// measured, and a box less than half of whose height shows there is left out. A
// picture drawn over another one (a needle on its dial) is measured against that one
// instead (ContrastCase::under).
#pragma once

#include <string>
#include <vector>

#include "platform/codec/image.h"
#include "platform/gui/recorder.h"

namespace tvtest {

struct Rgb {
  int r = 0, g = 0, b = 0;  // 0..255
};

double relativeLuminance(const Rgb& c);
double contrastRatio(const Rgb& a, const Rgb& b);

struct InkMeasure {
  Rgb background;
  Rgb ink;
  double ratio = 1;
  int pixels = 0;     // measured (the box inside the picture)
  int inkPixels = 0;  // of them, ink
};

inline constexpr int kInkStep = 24;

// The box `area` (screen pixels, top-left origin) of the picture `img`.
InkMeasure measureInk(const plat::codec::Image& img, const plat::Rect& area);
// The box of a picture drawn over another one, `around` being the colour around the
// under picture: the ratio between the two most frequent colours in the box that are
// not `around` (the second also no edge between the first and `around`), the under
// picture's and this one's; 1 when only one shows.
InkMeasure measureInkOver(const plat::codec::Image& img, const plat::Rect& area, const Rgb& around);
// The ratio between the box's background (its most frequent colour) and the most
// frequent of the other colours that is no blend of the two; 1 when only one shows.
InkMeasure measureMainInk(const plat::codec::Image& img, const plat::Rect& area);

// Which records a case measures: every one whose fields match (an empty field matches
// anything; a field ending in '*' matches the texts that start with the rest, one
// starting with '*' those that end with it).
struct BoxMatch {
  std::string text = {};  // plain text, rich-text tags left out
  std::string style = {};
  std::string image = {};
  std::string kind = {};
};
bool matches(const plat::GUIRecord& r, const BoxMatch& m);

enum class BoxPart { Text, Picture };

// One line of a screen's table: the lowest ratio of the matching records must reach
// `least` (4.5 for text, 3 for icons and large text).
struct ContrastCase {
  std::string screen;  // the screenshot's name
  std::string box;     // the line's name in the printed table
  BoxMatch match;
  BoxPart part = BoxPart::Text;
  double least = 4.5;
  // For a picture drawn over another one (a needle on a dial): the one under it. The
  // case then measures how the two pictures' colours differ in this one's box
  // (measureInkOver, with the background of the under picture's box around).
  BoxMatch under = {};
  // For a needle drawn on a plain face (the point-me arrow on its compass card): the
  // ink is the most frequent colour apart from the box's background, not the
  // 90th-percentile pixel, so that marks of the face under the needle do not stand in
  // for it (measureMainInk).
  bool mainInk = false;
};

struct ContrastLine {
  int found = 0;       // matching records with something of the part to measure
  double lowest = 0;   // over them
  std::string worst;   // the lowest one's text (or picture)
  InkMeasure measure;  // the lowest one's
};

ContrastLine measureCase(const plat::codec::Image& img, const std::vector<plat::GUIRecord>& records,
                         const ContrastCase& c);

// Reads the screenshots of the cases (`dir`/SCREEN.png and SCREEN.gui.tsv), checks
// every case with gtest (the box must be on the screen and reach its least ratio) and
// prints the table: screen, box, lowest ratio, least, colours of the lowest.
void expectContrast(const std::string& dir, const std::vector<ContrastCase>& cases);
// The same for one picture and its records at hand (a test that draws in its own
// process); the cases' screen names only label the table.
void expectContrast(const plat::codec::Image& img, const std::vector<plat::GUIRecord>& records,
                    const std::vector<ContrastCase>& cases);

}  // namespace tvtest
