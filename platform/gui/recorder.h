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
  std::string text;   // as given (rich-text tags included)
  std::string plainText;  // without rich-text tags
  std::string style;
  std::string image;  // the name of the picture shown, if any
  int depth = 0;      // of the GUI callback that drew it
  bool on = false;    // a toggle's value
  float value = 0;    // a slider's value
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

  // The GUI layer's side.
  static void beginRepaint();
  static void add(GUIRecord r);
};

}  // namespace plat
