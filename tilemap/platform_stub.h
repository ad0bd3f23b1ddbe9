// A stand-in for the part of the platform that the map needs and that has not
// landed yet: the type of the GUI event being handled. It is replaced by the GUI
// layer's event when that lands.
#pragma once

namespace Tilvar::stub {

// The event the GUI pass is handling.
enum class EventType { MouseDown, MouseUp, MouseMove, MouseDrag, Repaint, Layout, Other };
inline EventType currentEvent = EventType::Repaint;

}  // namespace Tilvar::stub
