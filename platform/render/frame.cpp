#include "platform/render/frame.h"

#include <algorithm>
#include <cstdio>

#include "platform/codec/image.h"
#include "platform/device/file_write.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen_picture.h"
#include "platform/render/screen_size.h"

namespace plat::render {

Surface& frameSurface() {
  static Surface s;
  return s;
}

namespace {

// Two lists: the one whose drawing the frame holds, and the one the next frame is
// kept in.
struct FrameLists {
  DrawList lists[2];
  int held = -1;             // the list whose drawing the frame holds (-1: none)
  uint64_t heldChanges = 0;  // the frame's change count right after it was drawn
  int open = -1;             // the list recording now (-1: none)
};

FrameLists& frameLists() {
  frameSurface();  // made first, so that it outlives the lists that record into it
  static FrameLists f;
  return f;
}

}  // namespace

void beginFrameDrawing() {
  FrameLists& f = frameLists();
  if (f.open >= 0) endFrameDrawing();
  f.open = f.held == 0 ? 1 : 0;
  DrawList& l = f.lists[f.open];
  l.clear();
  l.begin(frameSurface());
}

bool endFrameDrawing() {
  FrameLists& f = frameLists();
  if (f.open < 0) return true;
  const int now = f.open;
  f.open = -1;
  DrawList& l = f.lists[now];
  const bool drew = l.drewWhileRecording();
  l.end();
  Surface& s = frameSurface();
  if (!drew && f.held >= 0 && s.changes() == f.heldChanges && l == f.lists[f.held]) {
    l.clear();  // the held list stays; this one lets its textures go
    return false;
  }
  l.replay(s, l.flushed());
  if (f.held >= 0) f.lists[f.held].clear();
  f.held = now;
  f.heldChanges = s.changes();
  return true;
}

void renderFrame(DrawStats* stats) {
  Surface& s = frameSurface();
  PixelSize size = screenSize();
  s.resize(size.width, size.height);
  std::vector<Camera*> cams = Camera::allCameras();
  bool covered = false;
  if (!cams.empty() && cams.front()->clearFlags == CameraClear::SolidColor) {
    IntRect c = viewportClip(s, *cams.front());
    covered = c.x0 == 0 && c.y0 == 0 && c.x1 == s.width() && c.y1 == s.height();
  }
  if (!covered) s.fill(packPixel(0, 0, 0, 255), s.bounds());
  for (Camera* c : cams) drawCamera(s, *c, stats);
  drawScreenPictures(s);
}

bool encodePng(const FrameImage& f, std::vector<uint8_t>& out) {
  if (!f.valid() || f.pitch < f.width * 4) return false;
  codec::Image img;
  img.width = f.width;
  img.height = f.height;
  img.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
  const size_t row = static_cast<size_t>(f.width) * 4;
  for (int y = 0; y < f.height; ++y)
    std::copy_n(f.rgba + static_cast<size_t>(y) * f.pitch, row, img.rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  return codec::encodePng(img, out);
}

bool writePng(const FrameImage& f, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!encodePng(f, bytes)) {
    if (error) *error = "the picture could not be encoded as PNG";
    return false;
  }
  if (!replaceFile(path, bytes.data(), bytes.size())) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

namespace {
FrameImage imageOf(const Surface& s) { return {s.width(), s.height(), s.width() * 4, s.bytes()}; }
}  // namespace

bool encodePng(const Surface& s, std::vector<uint8_t>& out) { return encodePng(imageOf(s), out); }

bool writePng(const Surface& s, const std::string& path, std::string* error) {
  return writePng(imageOf(s), path, error);
}

}  // namespace plat::render
