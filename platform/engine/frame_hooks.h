// Where the frame loop meets the render and GUI layers.
//
// The frame loop (frame_loop.h) owns the order of a frame; the render and GUI layers
// install their work here at start-up (the app and tests call the render layer's
// installer), so the engine does not depend on them. Unset hooks are skipped.
//
// Per frame the loop calls, in this order (see frame_loop.h for the whole frame):
//   ... start, update, tasks, lateUpdate ...
//   render()   draw the scene's cameras into the frame (off screen)
//   gui()      run this frame's GUI events: the input events first, then one Repaint
//   ... deferred destroys, scene loads ...
//   image()    the finished frame, presented in the desktop window or kept for a
//              screenshot in headless runs
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

// One frame as the render layer drew it: RGBA8, `pitch` bytes per row, top row first.
// The pixels stay valid until the next frame is drawn.
struct FrameImage {
  int width = 0, height = 0, pitch = 0;
  const uint8_t* rgba = nullptr;
  // Changes whenever the pixels may have changed since an earlier image with the
  // same buffer (equal serials: the same picture); 0 when not known.
  uint64_t serial = 0;
  bool valid() const { return rgba && width > 0 && height > 0; }
};

struct FrameHooks {
  std::function<void()> render;
  std::function<void()> gui;
  std::function<FrameImage()> image;
};

// The process-wide hooks.
FrameHooks& frameHooks();

}  // namespace plat
