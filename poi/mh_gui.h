// The points-of-interest component's GUI step: drawn on every GUI event over the
// toolbar (GUI depth 0, so it sees the input first), it shows the folder tabs of the
// near-me, favourites and filter windows, the category list's sort direction, the
// four-key sort bar of the near-me, favourites and search pages, the town guide's
// state drop-down and the close button of a tapped marker's label. The guide-state
// drop-down and the folder tabs live here because this step is their only user.
//
// Also the GUI helpers the list views and the drop-downs share: icon N of the
// controller's first icon sheet and the styles of its two skins, each falling back
// to the current skin when the scene supplied none.
#pragma once

#include <string>

#include "platform/engine/scene_object.h"
#include "platform/gui/style.h"

class ma;

namespace mh {

// One GUI event of the points-of-interest step (nothing without a running controller).
void poiGui();
// The guide-state menu: true when a state was chosen (stored in ma.guideState).
bool multidrop3(float x, float y, float w, float h, int gb);
// One or two folder tabs on the window's top edge; a press sets `b` (false: the
// first tab), closes a drop-down and slides the two-page pager to the tab's page.
void tab(const std::string& s1, const std::string& s2, bool& b);

}  // namespace mh

namespace poigui {

// Icon N of the icon sheet ma.icongroup[0]; empty when there is none.
plat::Handle<plat::Texture2D> iconTex(int i);
plat::GUIContent icon(int i);
// The label and button styles of the first and second skin, the second's box style.
const plat::GUIStyle& labelStyle2();
const plat::GUIStyle& buttonStyle1();
const plat::GUIStyle& buttonStyle2();
const plat::GUIStyle& boxStyle2();
// A named style of the controller, or the skin's button (label) style when it is
// missing.
const plat::GUIStyle& styleOr(const plat::GUIStyle* s);
const plat::GUIStyle& labelOr(const plat::GUIStyle* s);
// A slider's value as a whole number, truncated; a value a rounding error below a
// whole number counts as that number (a press on the thumb that does not move it
// keeps its level).
int wholeSliderValue(float v);
// The current touch counts as a tap (the window frame's al of the running
// controller); window buttons act only then.
bool tapAccepted();
// The controller's screen metrics recomputed (ma::checkScreen) when the screen's size
// is no longer the one they were computed for; the frame step computes them every
// frame, so this catches a rotation between the frame and the GUI pass.
void refreshMetrics(ma& m);
// The event is a repaint (layout-only drawing happens only then).
bool repainting();

}  // namespace poigui

// The scene component that runs mh::poiGui.
class mhGui : public plat::Component {
 public:
  void awake() override;
  void onGUI() override;
  // Adds the component to the main controller's object; the program calls it once
  // after the main scene is built (app/scenes.cpp).
  static mhGui* addTo(ma& controller);
};
