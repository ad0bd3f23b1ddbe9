/*
 * Lays out and draws the help legend. rows() turns a fixed table of icons and text pointers into
 * positioned rows, and panels::help draws a heading, a separator and those rows as labels. The
 * layout is rebuilt on each repaint and nothing is kept between calls, so the texts are those the
 * language strings hold at that moment.
 */
#include "screens/help_legend.h"

#include <string>
#include <vector>

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"
#include "screens/menu_kit.h"
#include "state/lang.h"

namespace {

// Text height of a row: one or two button units, or one unit and a spacing.
enum class Height { One, Two, OneAndSpace };

// Holds pointers to the strings, not copies, so whatever a and b point to must outlive the table.
struct Entry {
  int icon;
  const std::string* a;
  const std::string* b;  // joined to a with " / ", or none
  Height h;
};

// A named constant because the table needs the address of a std::string that stays alive.
const std::string kDirections = "Google Maps";

// One row as the legend lays it out: its icon, its text, the top and height of its
// text label.
struct Row {
  int icon;
  std::string text;
  float y, h;
};

std::vector<Row> rows() {
  // The table order is the display order, and the spacing below goes by row number, so inserting
  // or removing a row moves the places where the spacing changes. Nothing measures the texts: one
  // that wraps onto more lines needs a larger Height.
  const Entry entries[] = {
      {28, &lang::_map, &lang::_showme, Height::Two},
      {15, &lang::_filt, nullptr, Height::Two},
      {14, &lang::_search, nullptr, Height::One},
      {55, &lang::_weath, nullptr, Height::Two},
      {12, &lang::_set, nullptr, Height::One},
      {8, &lang::_lay, nullptr, Height::One},
      {4, &lang::_gyro, nullptr, Height::Two},
      {2, &lang::_3d, nullptr, Height::One},
      {0, &lang::_lock, nullptr, Height::One},
      {56, &lang::_nearme, nullptr, Height::One},
      {58, &lang::_nearby, nullptr, Height::One},
      {59, &lang::_pointme, nullptr, Height::Two},
      {41, &lang::_drvWalk, nullptr, Height::One},
      {42, &lang::_drvShort, nullptr, Height::Two},
      {43, &lang::_drvFast, nullptr, Height::Two},
      {25, &lang::_fav, &lang::_fav2, Height::Two},
      {32, &lang::_comm, &lang::_srtstars, Height::Two},
      {60, &lang::_srtthumb, nullptr, Height::One},
      {36, &lang::_srtdist, nullptr, Height::One},
      {40, &lang::_srtalpha, nullptr, Height::One},
      {6, &lang::_sat, nullptr, Height::OneAndSpace},
      {36, &lang::RAY, nullptr, Height::OneAndSpace},
      {83, &kDirections, nullptr, Height::OneAndSpace},
  };
  const float bw = ma::bw, bt = ma::bt_spc;
  std::vector<Row> out;
  // The same sum as y0 in panels::help, where the separator is drawn; change both together or the
  // rows drift away from the line.
  float y = ma::bwe + bt + ma::bw2 + bw;
  int r = 1;
  for (const Entry& e : entries) {
    const float h = e.h == Height::One ? bw : e.h == Height::Two ? ma::bw2 : bw + bt;
    out.push_back({e.icon, e.b ? *e.a + " / " + *e.b : *e.a, y + bt, h});
    // With bw 60, bw2 120, bt_spc 10 and btspc2 20, a one-unit row among the first 19 advances by
    // 70 and a two-unit row by 130; row 20 then advances by 80 and the next ones by 85, whatever
    // their own height.
    if (r <= 19)
      y += h + bt;
    else if (r == 20)
      y += bw + ma::btspc2;
    else
      y += bw + ma::btspc2 + 5;
    ++r;
  }
  return out;
}

}  // namespace

bool panels::help() {
  // Other events have nothing to do here, so the rows are not even built for them. The result is
  // false in every case, as the legend offers nothing to choose.
  if (!ma::repaint) return false;
  const float sw = ma::sw, bw = ma::bw, bt = ma::bt_spc;
  plat::GUI::label({bt, ma::bwe + ma::btspc2, sw - ma::btspc2, ma::bw2 + bw}, plat::GUIContent(lang::HLP),
                   menukit::orLabel(ma::label));
  const float y0 = ma::bwe + bt + ma::bw2 + bw;
  plat::GUI::label({0, y0, sw, 3}, plat::GUIContent(), menukit::orLabel(ma::ruler));
  const plat::GUIStyle& text = plat::GUI::skin().label;
  for (const Row& row : rows()) {
    plat::GUI::label({bt, row.y, bw, bw}, menukit::icon(row.icon));
    // The width is what remains after the icon column, so the text ends bt_spc short of the right
    // screen edge.
    plat::GUI::label({ma::btspc2 + bw, row.y, sw - bw - ma::btspc2 - bt, row.h}, plat::GUIContent(row.text), text);
  }
  return false;
}
