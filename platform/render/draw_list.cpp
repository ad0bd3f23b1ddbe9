/*
 * Stores draw calls as plain commands and later rasterises them in order. begin() ties the list to
 * a surface, the draw methods append commands, and flush() or replay() passes them through run()
 * to the rasteriser. The surface's recording_ pointer decides whether a draw is kept or made, so
 * code that rasterises into the target must clear it first. Marks taken from one growing counter
 * link textures to the commands still waiting to read them.
 */
#include "platform/render/draw_list.h"

#include <cstring>

namespace plat::render {

namespace {

// The list that is recording, if any (only the frame's list records).
DrawList* recordingList = nullptr;
// Grows with every recording and flush, so that a texture marked by an older one is
// not taken for one read by a command still waiting.
uint64_t lastMark = 0;

// The 64-bit ids and versions are split in halves so that Command holds only four-byte fields and
// has no padding.
uint32_t low(uint64_t v) { return static_cast<uint32_t>(v); }
uint32_t high(uint64_t v) { return static_cast<uint32_t>(v >> 32); }

}  // namespace

// Ending here keeps the surface and recordingList from pointing at a destroyed list.
DrawList::~DrawList() { end(); }

void DrawList::clear() {
  end();
  commands_.clear();
  copies_.clear();
  textures_.clear();
  flushed_ = 0;
  drewWhileRecording_ = false;
}

void DrawList::begin(Surface& target) {
  // Whatever this list, the target or another surface was recording stops first, so one list at
  // most records at a time. Commands already held are not dropped; clear() does that.
  end();
  if (target.recording_) target.recording_->end();
  if (recordingList) recordingList->end();
  target_ = &target;
  target.recording_ = this;
  recordingList = this;
  mark_ = ++lastMark;
}

void DrawList::end() {
  if (!target_) return;
  if (target_->recording_ == this) target_->recording_ = nullptr;
  target_ = nullptr;
  if (recordingList == this) recordingList = nullptr;
  mark_ = 0;
}

DrawList* DrawList::pendingReaderOf(const Texture2D& t) {
  DrawList* l = recordingList;
  // The test for zero keeps a list without a mark from matching a texture whose drawMark_ is zero.
  return l && l->mark_ != 0 && t.drawMark_ == l->mark_ ? l : nullptr;
}

bool DrawList::keep(const TexView& tex, PictureRef& out) {
  out = PictureRef{};
  if (!tex.valid()) return true;
  out.width = tex.width;
  out.height = tex.height;
  out.flags = (tex.bilinear ? 1u : 0u) | (tex.repeat ? 2u : 0u);
  const Texture2D* t = tex.source;
  // Kept by reference only if the view covers the texture's whole picture, because viewOf() later
  // rebuilds it from the start of the texture's pixels.
  if (t && tex.px == t->pixels().data() && tex.width == t->width() && tex.height == t->height()) {
    std::shared_ptr<const Object> owner = t->weak_from_this().lock();
    if (!owner) return false;  // no handle owns it: it could go unnoticed
    out.kind = 1;
    out.index = static_cast<uint32_t>(textures_.size());
    out.idLow = low(t->instanceId());
    out.idHigh = high(t->instanceId());
    out.versionLow = low(t->version());
    out.versionHigh = high(t->version());
    textures_.push_back(std::static_pointer_cast<const Texture2D>(owner));
    // From here until the next flush or end, pendingReaderOf() reports this list for the texture.
    t->drawMark_ = mark_;
    return true;
  }
  if (t) return false;  // a part of a texture's pixels that is not its picture
  // Bytes that belong to no texture: a copy.
  const size_t n = static_cast<size_t>(tex.width) * tex.height * 4;
  out.kind = 2;
  // A byte offset, not a pointer, because copies_ may move as it grows. A 16 by 16 picture takes
  // 1024 bytes.
  out.index = static_cast<uint32_t>(copies_.size());
  copies_.insert(copies_.end(), tex.px, tex.px + n);
  return true;
}

TexView DrawList::viewOf(const PictureRef& p) const {
  TexView v;
  if (p.kind == 0) return v;
  v.width = p.width;
  v.height = p.height;
  v.bilinear = (p.flags & 1u) != 0;
  v.repeat = (p.flags & 2u) != 0;
  if (p.kind == 1) {
    const Texture2D* t = textures_[p.index].get();
    v.px = t->pixels().data();
    v.source = t;
  } else {
    v.px = copies_.data() + p.index;
  }
  return v;
}

void DrawList::fill(Pixel p, const IntRect& r) {
  Command& c = commands_.emplace_back();
  c.kind = Kind::Fill;
  c.pixel = p;
  c.clip = r;
}

bool DrawList::triangle(const IntRect& clip, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                        const TexView& tex, Blend blend) {
  PictureRef pic;
  // Checked before a command is added, so a refused draw leaves nothing behind in commands_.
  if (!keep(tex, pic)) return false;
  Command& k = commands_.emplace_back();
  k.kind = Kind::Triangle;
  k.blend = blend;
  k.clip = clip;
  k.v[0] = a;
  k.v[1] = b;
  k.v[2] = c;
  k.picture = pic;
  return true;
}

bool DrawList::rect(const IntRect& clip, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                    float v1, const TexView& tex, Color tint, Blend blend, bool keepScaledCopy) {
  PictureRef pic;
  if (!keep(tex, pic)) return false;
  Command& k = commands_.emplace_back();
  k.kind = Kind::Rect;
  k.blend = blend;
  k.keepScaledCopy = keepScaledCopy ? 1 : 0;
  k.clip = clip;
  k.v[0] = {x0, y0, u0, v0, tint};
  k.v[1] = {x1, y1, u1, v1, tint};
  k.picture = pic;
  return true;
}

void DrawList::mask(const IntRect& clip, int x, int y, const uint8_t* mask, int w, int h, int pitch,
                    Color color) {
  if (!mask || w <= 0 || h <= 0) return;  // draws nothing
  Command& k = commands_.emplace_back();
  k.kind = Kind::Mask;
  k.clip = clip;
  k.x = x;
  k.y = y;
  k.v[0].color = color;
  k.picture.kind = 2;
  k.picture.index = static_cast<uint32_t>(copies_.size());
  k.picture.width = w;
  k.picture.height = h;
  // Rows are packed without their padding, so run() passes the width as the pitch: a 10 by 3 mask
  // with pitch 64 stores 30 bytes.
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = mask + static_cast<size_t>(r) * pitch;
    copies_.insert(copies_.end(), row, row + w);
  }
}

void DrawList::run(Surface& s, const Command& c) const {
  switch (c.kind) {
    case Kind::Fill:
      s.fill(c.pixel, c.clip);
      return;
    case Kind::Triangle:
      drawTriangle(s, c.clip, c.v[0], c.v[1], c.v[2], viewOf(c.picture), c.blend);
      return;
    case Kind::Rect:
      drawRect(s, c.clip, c.v[0].x, c.v[0].y, c.v[1].x, c.v[1].y, c.v[0].u, c.v[0].v, c.v[1].u, c.v[1].v,
               viewOf(c.picture), c.v[0].color, c.blend, c.keepScaledCopy != 0);
      return;
    case Kind::Mask:
      drawMask(s, c.clip, c.x, c.y, copies_.data() + c.picture.index, c.picture.width, c.picture.height,
               c.picture.width, c.v[0].color);
      return;
  }
}

void DrawList::replay(Surface& s, size_t first) const {
  for (size_t i = first; i < commands_.size(); ++i) run(s, commands_[i]);
}

void DrawList::flush() {
  if (!target_ || flushed_ == commands_.size()) return;
  Surface& s = *target_;
  // Otherwise the replayed draws would be recorded again, growing commands_ while it is being
  // read.
  s.recording_ = nullptr;
  replay(s, flushed_);
  s.recording_ = this;
  flushed_ = commands_.size();
  drewWhileRecording_ = true;
  // The textures read so far are drawn: their changes need no flush any more.
  mark_ = ++lastMark;
}

DrawList::Immediate::Immediate(DrawList& l) : list_(l), target_(l.target_) {
  // The flush must come before recording_ is cleared below, since it sets that pointer back to the
  // list when it has drawn something.
  l.flush();
  l.drewWhileRecording_ = true;
  if (target_) target_->recording_ = nullptr;
}

DrawList::Immediate::~Immediate() {
  // Recording resumes only if the list still records into the same surface; it may have ended
  // while the guard lived.
  if (target_ && list_.target_ == target_) target_->recording_ = &list_;
}

bool DrawList::operator==(const DrawList& o) const {
  // textures_ need not be compared, as the commands carry instance ids and versions. Floats
  // compare by their bits, so 0 and -0 differ, which costs a redraw but not a wrong picture. The
  // empty test keeps memcmp away from null pointers.
  return commands_.size() == o.commands_.size() && copies_ == o.copies_ &&
         (commands_.empty() ||
          std::memcmp(commands_.data(), o.commands_.data(), commands_.size() * sizeof(Command)) == 0);
}

}  // namespace plat::render
