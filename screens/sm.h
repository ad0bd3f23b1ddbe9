// `sm`, the swipe pagers and the touch scrolling of the main scene's windows.
//
// A pager is a target page (int) and a shown position (float) that eases toward it
// with a critically damped spring (0.3 s, at most 30 pages per second, real time).
// The main channel serves the photo gallery (doUpdate), the two pages of the near-me
// and favourites windows (doUpdateA) and the pages of a category list (doUpdateB);
// the bottom-bar channel the carousels of the bottom bars (doUpdate2). A drag of
// 60 % of the screen width (70 % in full screen; 1 / 1.2 of it on the lists) moves
// one page; a release further than smoothDragOffset (0.2 page) from the target,
// after adding the recent motion, goes to the nearest page (half to even).
//
// The main controller's per-frame loop calls the steps; the panels read the
// class-wide fields (smFields) in the GUI pass. Touch positions come from the
// bottom-left and are turned into GUI coordinates (x, H - y) before the rectangle
// tests. Pagers run on the real-time clock; scrolling, the double tap and the tap
// tasks on the scene clock.
#pragma once

#include <array>

#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/task.h"
#include "platform/render/texture.h"
#include "state/list_fields.h"

class ma;

class sm : public plat::Component, public smFields {
 public:
  sm();
  void start() override;

  // Adds the pager object under the main controller's object. The program calls it
  // once, right after the main scene is built (app/scenes.cpp).
  static sm* addTo(ma& controller);
  // The one pager object of the scene (none before addTo).
  static inline plat::Handle<sm> instance;

  // Layouts: the gallery (full screen or not), the two-page windows, the category list.
  void set1(bool full);
  void set2();
  void setB();

  // Pager steps, once a frame.
  void doUpdate(int co);
  void doUpdateA(int co);
  void doUpdateB(int co);
  void doUpdate2(int co);
  // Vertical scrolling with inertia, the axis lock and the help hold.
  void scroll();
  // The gallery in the GUI pass: guide points and own pins.
  void doSwipe();
  void doSwipe2();

  static float GetAvgValue(const std::array<float, 5>& arr);
  static void FillArrayWithValue(std::array<float, 5>& arr, float val);

  // Instance fields.
  float partFactor = 1;  // pages per pixel of finger travel
  float smoothDragOffset = 0.2f;
  float sdo = 0.2f;
  float maxSpeed = 30;
  float smoothStartPos = 0, smoothStartPosB = 0, smoothStartPos2 = 0;
  std::array<float, 5> prevSmoothValue{}, prevSmoothValue2{};
  double realtimeStamp = 0, realtimeStamp2 = 0;
  int fingerStartArea = 0, fingerStartArea2 = 0;
  plat::Rect mouseRect{}, mouseRectB{};
  bool touched = false;
  float xVelocity2 = 0;
  std::array<plat::Handle<plat::Texture2D>, 2> dot;
  plat::Vector2 dotRelativeCenterPos{};
  plat::Vector3 prevpos{}, delta{};
  float itime = 0;
  int tapCount = 0;
  plat::Vector2 tap1{}, tap2{};
  float doubleClickStart = -1;

 private:
  enum class Member { Gallery, Pages, List, Bar };
  void step(Member which, int co);
  void doubleTap(const plat::Vector2& guiPos);
  void holdCheck();
  void layoutFor(Member which);
  void drawGallery(bool ownPins);
  plat::Task tapReset();
};

namespace mh {
// One more tap of the map; the count falls back to 0 after 0.4 s (scene clock).
void countTaps();
// One more tap of a list page button; back to 0 after 0.2 s.
void countTaps2();
}  // namespace mh
