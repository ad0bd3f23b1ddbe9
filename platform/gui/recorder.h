// A record of what the GUI showed in the last Repaint, for tests and scripted runs:
// each control and picture drawn (kind, rectangle on the screen, text, style name).
// Tests find a control by its text and tap it at the centre of its visible part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace plat {

struct GUIRecord {
  std::string kind;   // Label, Box, Button, RepeatButton, Toggle, HorizontalSlider, VerticalSlider,
                      // TextField, TextArea, DrawTexture, Group
  Rect rect;          // on the screen (GUI pixels, top-left origin)
  Rect visible;       // the part of it inside the clip of its group or scroll view
  Rect textRect;      // on the screen: the block its text's lines were drawn in (empty
                      // without text)
  Rect imageRect;     // on the screen: where its picture was drawn (empty without one)
  std::string text;   // as given (rich-text tags included)
  std::string plainText;  // without rich-text tags
  std::string style;
  std::string image;  // the name of the picture shown, if any
  int depth = 0;      // of the GUI callback that drew it
  bool on = false;    // a toggle's value
  float value = 0;    // a slider's value
};

// One GUI pass (a callback's onGUI for one event) that ended with groups or scroll
// views still open: an error in the callback, since everything it drew after the
// missing end was clipped and placed wrongly. The GUI closes what was left open, so
// later callbacks are not affected.
struct GUIUnbalancedPass {
  std::string callback;  // the component's object name, or "overlay N"
  std::string event;     // the event handed out ("Repaint", "MouseDown", ...), even if
                         // a callback before had used it
  int64_t frame = 0;
  int openGroups = 0;
  int openScrollViews = 0;
};

class GUIRecorder {
 public:
  static void setEnabled(bool on);
  static bool enabled();
  // What the last Repaint drew, in drawing order (the last entries lie on top).
  static const std::vector<GUIRecord>& records();
  // The topmost visible record whose text (with or without tags) is `text`, of the
  // given kind when one is named; nullptr when there is none.
  static const GUIRecord* find(std::string_view text, std::string_view kind = {});
  static std::vector<const GUIRecord*> findAll(std::string_view text, std::string_view kind = {});
  // Where to touch the record's control: the centre of its visible part, in touch
  // coordinates (pixels from the bottom-left of the screen).
  static Vector2 touchPoint(const GUIRecord& r);

  // The records as text, one line a record in drawing order, fields separated by tabs:
  // kind, rect, visible, textRect, imageRect (each "x y width height"), style, image,
  // depth, on, value, text (tabs, line breaks and backslashes in texts written as \t,
  // \n and \\). Scripted runs save it beside each screenshot so that tests can find
  // what a picture shows.
  static std::string table(const std::vector<GUIRecord>& records);
  // Reads such a text back (plainText is filled from the text); false, with `out`
  // holding the lines before, on a line that is not a record.
  static bool parseTable(std::string_view table, std::vector<GUIRecord>& out);

  // Unbalanced passes since the last clearUnbalanced(), whether or not recording is
  // on: the first kMaxUnbalancedKept in full, and the count of all of them.
  static constexpr size_t kMaxUnbalancedKept = 64;
  static const std::vector<GUIUnbalancedPass>& unbalancedPasses();
  static size_t unbalancedCount();
  static void clearUnbalanced();
  // Also warn on stderr (desktop runs): once for each callback and open count, so a
  // fault repeated every frame prints one line.
  static void setWarnOnStderr(bool on);

  // The GUI layer's side.
  static void beginRepaint();
  static void add(GUIRecord r);
  static void reportUnbalanced(GUIUnbalancedPass p);
};

}  // namespace plat
