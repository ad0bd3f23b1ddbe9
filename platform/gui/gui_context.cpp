/*
 * Keeps the state that controls share during a GUI callback and draws images, nine-slices and text
 * with it. A local position plus the current clip frame's offset gives a screen-level position,
 * and GUI::matrix turns that into screen pixels; hit testing goes the other way. A pass runs
 * between beginCallback, which sets the screen clip, the id base and the default colours, and
 * endCallback, which reports and closes what was left open. The drawing functions take clip,
 * matrix and target from the one shared Context and draw nothing while it has no target.
 */
#include "platform/gui/gui_context.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/gui/gui.h"
#include "platform/gui/recorder.h"

namespace plat::gui {

namespace {

// Compares exactly, without a tolerance, so even a tiny change of the GUI matrix makes
// inverseMatrix compute afresh.
bool sameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (a.m[c][r] != b.m[c][r]) return false;
  return true;
}

// The inverse of the GUI matrix, remembered while the matrix stays the same.
const Matrix4x4& inverseMatrix() {
  // Both start as identity, which is its own inverse, so the pair already agrees before the first
  // real matrix arrives. Callers get a reference to this static: its content changes on the next
  // call made after GUI::matrix has changed.
  static Matrix4x4 last = Matrix4x4::identity();
  static Matrix4x4 inv = Matrix4x4::identity();
  if (!sameMatrix(last, GUI::matrix)) {
    last = GUI::matrix;
    inv = GUI::matrix.inverse();
  }
  return inv;
}

bool isIdentity(const Matrix4x4& m) { return sameMatrix(m, Matrix4x4::identity()); }

}  // namespace

Context& context() {
  static Context c;
  return c;
}

float tapSlop() {
  // 160 dpi is the density at which a density-independent pixel is one pixel; a
  // screen that reports no density is taken as the default phone's.
  const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 320.0f;
  return 8.0f * dpi / 160.0f;
}

// The callback's base sits above bit 24 and the running count below it: base 3 gives 0x3000001 for
// its first control. Counting starts at 1, so an id is not 0, which hotControl uses for "none". A
// counted id depends on call order, so a callback must make its controls in the same sequence for
// every event.
uint64_t Context::nextId() {
  ++counter;
  return (idBase << 24) | counter;
}

uint64_t Context::controlId() {
  // A named control uses up a count as well, so the unnamed controls after it have the same ids
  // whether or not it has a name.
  uint64_t id = nextId();
  if (!nextName.empty()) {
    // FNV-1a of the name, in the upper half of the callback's 24-bit id range (the
    // counted ids stay far below it).
    uint32_t h = 2166136261u;
    // Going through unsigned char keeps bytes of 0x80 and above, as in UTF-8 names, from being
    // sign-extended into the hash.
    for (const unsigned char ch : nextName) h = (h ^ ch) * 16777619u;
    const uint64_t named = (idBase << 24) | (uint64_t{1} << 23) | (h & 0x7fffffu);
    // Two different names whose hashes agree in the low 23 bits also count as a repeat here: the
    // second control keeps its counted id, so ids within the pass stay distinct.
    if (std::find(namedIds.begin(), namedIds.end(), named) == namedIds.end()) {
      namedIds.push_back(named);
      id = named;
    }
    // A focus request waits as a name until a control with that name gets its id; clearing it
    // gives the focus once, to the first such control.
    if (pendingFocus == nextName) {
      keyboardControl = id;
      pendingFocus.clear();
    }
    names[id] = std::move(nextName);
    // A moved-from string may still hold text, so it is emptied explicitly; otherwise the next
    // control could take the same name.
    nextName.clear();
  }
  return id;
}

// The offset is added before the matrix. With offset (10, 20) and a matrix that scales by 2, local
// (5, 5) becomes (15, 25) and then (30, 50).
Vector2 Context::toScreen(Vector2 local) const {
  const Vector2 top = local + frame().offset;
  if (isIdentity(GUI::matrix)) return top;
  const Vector3 s = GUI::matrix.multiplyPoint3x4({top.x, top.y, 0});
  return {s.x, s.y};
}

// Undoes toScreen in reverse order: first the matrix, then the group's offset.
Vector2 Context::toLocal(Vector2 screen) const {
  Vector2 top = screen;
  if (!isIdentity(GUI::matrix)) {
    const Vector3 t = inverseMatrix().multiplyPoint3x4({screen.x, screen.y, 0});
    top = {t.x, t.y};
  }
  return clips.empty() ? top : top - frame().offset;
}

Rect Context::screenRect(const Rect& local) const {
  // All four corners are needed because under a rotation the extremes can lie at any of them.
  // Taking minimum and maximum also gives a box of positive size for a rectangle with negative
  // width or height.
  const Vector2 a = toScreen({local.x, local.y}), b = toScreen({local.xMax(), local.y});
  const Vector2 c = toScreen({local.x, local.yMax()}), d = toScreen({local.xMax(), local.yMax()});
  const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

render::IntRect Context::screenClip() const {
  Rect c = frame().clip;
  if (!isIdentity(GUI::matrix)) {
    // The clip is kept before the matrix; turn it into the box it covers on screen.
    Vector3 p[4] = {GUI::matrix.multiplyPoint3x4({c.x, c.y, 0}), GUI::matrix.multiplyPoint3x4({c.xMax(), c.y, 0}),
                    GUI::matrix.multiplyPoint3x4({c.x, c.yMax(), 0}),
                    GUI::matrix.multiplyPoint3x4({c.xMax(), c.yMax(), 0})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector3& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    c = {x0, y0, x1 - x0, y1 - y0};
  }
  // Rounds the edges, not the width, so two clips that share an edge at 10.5 both put it at pixel
  // 11, with no gap or overlap between them.
  auto px = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
  return {px(c.x), px(c.y), px(c.xMax()), px(c.yMax())};
}

// Brings the pointer back through the matrix instead of moving the rectangles forward, so the test
// stays exact for a rotated GUI, where screenClip gives just the surrounding box. The clip is
// compared at screen level and the rectangle in local coordinates, hence the offset is subtracted
// last.
bool Context::hit(const Rect& local) const {
  if (!GUI::enabled) return false;
  Vector2 top = pointer;
  if (!isIdentity(GUI::matrix)) {
    const Vector3 t = inverseMatrix().multiplyPoint3x4({pointer.x, pointer.y, 0});
    top = {t.x, t.y};
  }
  if (!frame().clip.contains(top)) return false;
  Rect r = local;
  // A mirrored rectangle is turned the right way round first: x 100 with width -20 becomes x 80
  // with width 20.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r.contains(top - frame().offset);
}

// While some control is held, the others do not light up under the pointer.
bool Context::hover(const Rect& local, uint64_t id) const {
  return (pointerDown || hovering) && (hotControl == 0 || hotControl == id) && hit(local);
}

// Scaling and moving pass this test; a rotation or shear in the plane does not, a quarter turn
// included, and is drawn as triangles.
bool Context::axisAligned() const {
  const Matrix4x4& m = GUI::matrix;
  return m.at(0, 1) == 0 && m.at(1, 0) == 0;
}

void Context::beginCallback(Component* c, uint64_t overlay) {
  callback = c;
  overlayId = c ? 0 : overlay;
  // Overlay bases start at 2^38, above component orders smaller than that, so the two kinds do not
  // share ids. Shifted up by 24 bits they still fit in 64.
  idBase = c ? c->order() : (uint64_t{1} << 38) + overlay;
  counter = 0;
  nextName.clear();
  namedIds.clear();
  // The bottom frame is the screen itself, with no offset. Its size comes from screenWidth and
  // screenHeight, which must be set before the pass starts.
  clips.assign(1, ClipFrame{{0, 0, screenWidth, screenHeight}, {0, 0}});
  scrolls.clear();
  GUI::color = GUI::backgroundColor = GUI::contentColor = Color::white();
  GUI::enabled = true;
  GUI::matrix = Matrix4x4::identity();
  GUI::depth = c ? c->guiDepth() : 0;
  GUI::setSkin(nullptr);
}

void Context::endCallback() {
  int groups = 0;
  // Starts at 1 to leave out the screen's own frame. A scroll view has an entry in both lists, so
  // it is skipped here and counted from scrolls: screen, group, scroll view gives one open group
  // and one open view.
  for (size_t i = 1; i < clips.size(); ++i) groups += clips[i].scrollView ? 0 : 1;
  if (groups > 0 || !scrolls.empty()) {
    GUIUnbalancedPass p;
    if (!callback) p.callback = "overlay " + std::to_string(overlayId);
    else if (callback->isDestroyed()) p.callback = "(a destroyed component)";
    else p.callback = callback->sceneObject().name();
    // The type noted at dispatch is reported, since the callback may have used the event and
    // changed event.type.
    p.event = eventTypeName(dispatched);
    p.frame = Time::frameCount();
    p.openGroups = groups;
    p.openScrollViews = static_cast<int>(scrolls.size());
    GUIRecorder::reportUnbalanced(std::move(p));
  }
  // A depth the callback set is stored on its component here, before callback is cleared. The
  // order already made for the current event is unaffected; the next event sorts by the new depth.
  if (callback && !callback->isDestroyed() && GUI::depth != callback->guiDepth()) callback->useGUI(GUI::depth);
  callback = nullptr;
  clips.resize(1);
  scrolls.clear();
  GUI::matrix = Matrix4x4::identity();
}

// A disabled GUI draws at half opacity: a combined alpha of 0.8 becomes 0.4.
Color backgroundTint() {
  Color c = GUI::color * GUI::backgroundColor;
  if (!GUI::enabled) c.a *= 0.5f;
  return c;
}

Color contentTint() {
  Color c = GUI::color * GUI::contentColor;
  if (!GUI::enabled) c.a *= 0.5f;
  return c;
}

TextLook lookOf(const GUIStyle& s) {
  TextLook l;
  l.size = s.effectiveFontSize();
  l.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  l.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  l.rich = s.richText;
  return l;
}

// ------------------------------------------------------------------ drawing

void drawImage(const Rect& local, const render::TexView& tex, float u0, float v0, float u1, float v1,
               Color tint) {
  Context& cx = context();
  // Zero sizes are dropped, but negative ones go on, as they mean a mirrored image.
  if (!cx.target || tint.a <= 0 || local.width == 0 || local.height == 0) return;
  const render::IntRect clip = cx.screenClip();
  if (clip.empty()) return;
  const Vector2 p0 = cx.toScreen({local.x, local.y});
  const Vector2 p1 = cx.toScreen({local.xMax(), local.yMax()});
  if (cx.axisAligned()) {
    render::drawRect(*cx.target, clip, p0.x, p0.y, p1.x, p1.y, u0, v0, u1, v1, tex, tint, render::Blend::Alpha,
                     /*keepScaledCopy=*/true);
    return;
  }
  const Vector2 p2 = cx.toScreen({local.xMax(), local.y});
  const Vector2 p3 = cx.toScreen({local.x, local.yMax()});
  // The corners run top left, top right, bottom right, bottom left before the matrix, and the two
  // triangles share the diagonal from a to c.
  render::RasterVertex a{p0.x, p0.y, u0, v0, tint}, b{p2.x, p2.y, u1, v0, tint};
  render::RasterVertex c{p1.x, p1.y, u1, v1, tint}, d{p3.x, p3.y, u0, v1, tint};
  render::drawTriangle(*cx.target, clip, a, b, c, tex, render::Blend::Alpha);
  render::drawTriangle(*cx.target, clip, a, c, d, tex, render::Blend::Alpha);
}

void fillRect(const Rect& local, Color color) { drawImage(local, render::TexView{}, 0, 0, 0, 0, color); }

void drawNineSlice(const Rect& r, const Texture2D* tex, const RectOffset& border, Color tint) {
  const render::TexView tv = render::TexView::of(tex);
  if (!tv.valid()) return;
  const float tw = static_cast<float>(tv.width), th = static_cast<float>(tv.height);
  // The left border is served first and the right gets what remains: borders of 8 and 6 on a
  // texture 10 wide become 8 and 2. The cuts therefore never cross.
  float l = std::clamp(border.left, 0.0f, tw), rr = std::clamp(border.right, 0.0f, tw - l);
  float t = std::clamp(border.top, 0.0f, th), b = std::clamp(border.bottom, 0.0f, th - t);
  if (l + rr <= 0 && t + b <= 0) {
    drawImage(r, tv, 0, 0, tw, th, tint);
    return;
  }
  // Borders shrink evenly when the rectangle is smaller than they are.
  float sx = (l + rr > std::fabs(r.width)) ? std::fabs(r.width) / (l + rr) : 1.0f;
  // Borders of 10 and 10 in a height of 15 give 0.75, so each takes 7.5 and the middle row
  // vanishes. The texel cuts below stay unscaled, so the whole border is squeezed rather than
  // cropped.
  float sy = (t + b > std::fabs(r.height)) ? std::fabs(r.height) / (t + b) : 1.0f;
  const float dl = l * sx, dr = rr * sx, dt = t * sy, db = b * sy;
  const float xs[4] = {r.x, r.x + dl, r.x + r.width - dr, r.x + r.width};
  const float ys[4] = {r.y, r.y + dt, r.y + r.height - db, r.y + r.height};
  const float us[4] = {0, l, tw - rr, tw};
  const float vs[4] = {0, t, th - b, th};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells with no area on screen or no texels, such as the centre when the borders cover
      // the whole texture.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0 || us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0)
        continue;
      drawImage({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, tv, us[i], vs[j], us[i + 1], vs[j + 1], tint);
    }
}

namespace {
// Where a run of `size` starts in [start, start + extent) aligned by `a` (0 start,
// 1 middle, 2 end).
float alignedStart(float start, float extent, float size, int a) {
  // For a size of 40 in an extent of 100 the run starts 0, 30 or 60 in. A run larger than its
  // extent gets a negative shift and overhangs.
  return a == 1 ? start + (extent - size) * 0.5f : (a == 2 ? start + extent - size : start);
}
}  // namespace

Rect textBlock(const TextLayout& layout, const Rect& local, TextAnchor align) {
  // Relies on the anchors being numbered row by row from the top left: 5 gives column 2 (right)
  // and row 1 (middle).
  const int a = static_cast<int>(align);
  const float w = static_cast<float>(layout.width), h = static_cast<float>(layout.height);
  return {alignedStart(local.x, local.width, w, a % 3), alignedStart(local.y, local.height, h, a / 3), w, h};
}

// The block is placed vertically as a whole, but each line is aligned horizontally by its own
// width.
void drawText(const TextLayout& layout, const Rect& local, TextAnchor align, Color textColor, Color tint,
              bool clip) {
  Context& cx = context();
  if (!cx.target || layout.lines.empty() || tint.a <= 0) return;
  const int hAlign = static_cast<int>(align) % 3;
  const float top = textBlock(layout, local, align).y;
  render::IntRect screenClip = cx.screenClip();
  if (clip) {
    const Rect s = cx.screenRect(local);
    auto px = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    screenClip = screenClip.intersect({px(s.x), px(s.y), px(s.xMax()), px(s.yMax())});
  }
  if (screenClip.empty()) return;
  // Without scaling or rotation the glyph mask can be copied pixel for pixel, which keeps text
  // sharp; a matrix that just moves still qualifies.
  const bool plain = cx.axisAligned() && GUI::matrix.at(0, 0) == 1 && GUI::matrix.at(1, 1) == 1;
  for (const TextLayout::Piece& p : layout.pieces) {
    const TextLayout::Line& line = layout.lines[p.line];
    const float left = alignedStart(local.x, local.width, static_cast<float>(line.width), hAlign);
    const TextMask* m = Fonts::render(p.text, p.size, p.face);
    if (!m || m->width == 0) continue;
    const Color c = (p.hasColor ? p.color : textColor) * tint;
    if (c.a <= 0) continue;
    const float x = std::floor(left + p.x + 0.5f);
    // Puts pieces of different sizes on one baseline: with a line ascent of 20 and a mask ascent
    // of 14, the mask starts 6 below the line's top.
    const float y = std::floor(top + line.y + line.ascent - m->ascent + 0.5f);
    if (plain) {
      const Vector2 s = cx.toScreen({x, y});
      // Rounded again, because the group's offset or the matrix may add a fraction to the
      // whole-pixel position.
      render::drawMask(*cx.target, screenClip, static_cast<int>(std::floor(s.x + 0.5f)),
                       static_cast<int>(std::floor(s.y + 0.5f)), m->coverage.data(), m->width, m->height, m->width, c);
    } else {
      // Under any other matrix the mask becomes an RGBA texture, filtered bilinearly and drawn as
      // two triangles.
      render::TexView tv;
      tv.px = m->rgba().data();
      tv.width = m->width;
      tv.height = m->height;
      tv.bilinear = true;
      const Rect r{x, y, static_cast<float>(m->width), static_cast<float>(m->height)};
      const Vector2 p0 = cx.toScreen({r.x, r.y}), p1 = cx.toScreen({r.xMax(), r.y});
      const Vector2 p2 = cx.toScreen({r.xMax(), r.yMax()}), p3 = cx.toScreen({r.x, r.yMax()});
      const float w = static_cast<float>(m->width), h = static_cast<float>(m->height);
      render::RasterVertex va{p0.x, p0.y, 0, 0, c}, vb{p1.x, p1.y, w, 0, c}, vc{p2.x, p2.y, w, h, c}, vd{p3.x, p3.y, 0, h, c};
      render::drawTriangle(*cx.target, screenClip, va, vb, vc, tv, render::Blend::Alpha);
      render::drawTriangle(*cx.target, screenClip, va, vc, vd, tv, render::Blend::Alpha);
    }
  }
}

}  // namespace plat::gui
