// One frame of the GUI: the frame's input turned into GUI events, each event handed to
// every GUI callback, then one Repaint that draws into the frame.
//
// Input: the pointer events of the frame in order (finger 0 or the desktop mouse) and
// then its keys and typed characters. Pointer positions come from the bottom-left
// (touch coordinates) and become GUI coordinates (x, screen height - y), so the GUI
// and the touch state of the same frame agree. A press becomes MouseDown, a move
// while pressed MouseDrag, a move without a press MouseMove, a release MouseUp, and a
// pressed pointer leaving the window (or a cancelled touch) DragExited.
//
// Callbacks: every enabled component of an active object that has started and called
// useGUI, and the overlays (drawn above every component: the native dialogs). Input
// events go to the overlays first, then to the components by depth, lowest first;
// the Repaint draws the components by depth, highest first, then the overlays. A
// component's own depth changes when its callback sets GUI::depth.
#pragma once

#include <functional>
#include <vector>

#include "platform/gui/event.h"

namespace plat::gui {

// The frame's GUI pass, from the input layer's frame snapshot.
void runFrame();
// The same with given input events (positions on the screen, top-left origin); the
// Repaint follows them. Tests and tools use it.
void runEvents(const std::vector<Event>& events);

// A callback drawn above every component and given the input before them; returns
// an id for removeOverlay. Overlays draw in the order they were added, so the last
// added lies on top and gets the input first.
int addOverlay(std::function<void()> onGUI);
void removeOverlay(int id);

// Forgets the pointer, the pressed and focused controls (a test starting afresh).
void resetState();

}  // namespace plat::gui
