// Fields of the page frame that the point's page, the comment form and the search
// use before the frame (the window and the toolbar) is on this branch; they leave
// with its arrival, which defines them with the same names and shapes.
#pragma once

#include "platform/gui/event.h"

struct maFramePending {
  static inline float txHeight = 0;  // content height of the panel shown
  static inline int scount = 0;      // search hits shown
};

struct maFramePendingInst {
  plat::EventType typeBackup = plat::EventType::Ignore;  // the event type the toolbar saw
  bool al = false;                                       // the current touch counts as a tap
  float commH = 0;  // height of the comment list of the comments window
};
