// The frame the cameras and the GUI draw into, and its pictures as PNG.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/frame_hooks.h"
#include "platform/render/draw_pass.h"
#include "platform/render/raster.h"

namespace plat::render {

// The process-wide frame (screen-sized, RGBA8, top row first).
Surface& frameSurface();

// Sizes the frame to the screen and draws every camera into it. Parts of the screen
// no camera clears are black.
void renderFrame(DrawStats* stats = nullptr);

// A frame's drawing (the cameras, the screen pictures and the GUI) as the frame loop
// makes it: from beginFrameDrawing to endFrameDrawing every draw into the frame is
// kept in a draw list (draw_list.h) instead of made. endFrameDrawing then compares
// the list with the one whose drawing the frame holds: when they are equal and
// nothing else touched the frame since, nothing is rasterised and the pixels stay
// (false); otherwise the list is drawn into the frame (true). A begin while a
// drawing is open ends that one first; an end without a begin draws nothing (true).
void beginFrameDrawing();
bool endFrameDrawing();

bool encodePng(const Surface& s, std::vector<uint8_t>& out);
bool encodePng(const FrameImage& f, std::vector<uint8_t>& out);
// Writes the picture to `path` (through a temporary file renamed into place).
bool writePng(const Surface& s, const std::string& path, std::string* error = nullptr);
bool writePng(const FrameImage& f, const std::string& path, std::string* error = nullptr);

}  // namespace plat::render
