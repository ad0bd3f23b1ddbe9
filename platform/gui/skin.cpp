#include "platform/gui/skin.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plat {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A rounded rectangle w x h with corner radius r: `fill` inside, a `line` wide edge
// of colour `edge`, anti-aliased.
Handle<Texture2D> rounded(int w, int h, float r, Color fill, Color edge, float line) {
  auto t = makeAsset<Texture2D>(w, h);
  t->filterMode = TextureFilter::Bilinear;
  t->wrapMode = TextureWrap::Clamp;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance from the rounded outline (negative inside).
      float px = x + 0.5f, py = y + 0.5f;
      float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
      float d = std::hypot(px - cx, py - cy) - r;
      float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      float inEdge = std::clamp(0.5f - (d + line), 0.0f, 1.0f);
      Color c{edge.r + (fill.r - edge.r) * inEdge, edge.g + (fill.g - edge.g) * inEdge,
              edge.b + (fill.b - edge.b) * inEdge, (edge.a + (fill.a - edge.a) * inEdge) * inside};
      t->setPixel(x, y, c);
    }
  return t;
}

Handle<Texture2D> disc(int size, Color fill, Color edge) {
  return rounded(size, size, size * 0.5f, fill, edge, 1.5f);
}

// A check box at the left of a strip (the rest of the strip is clear): the toggle's
// background, stretched across the toggle's row by its nine-slice borders.
Handle<Texture2D> checkBox(int size, bool checked) {
  auto box = rounded(size, size, 4, Color(1, 1, 1, 1), Color::rgba8(120, 120, 120), 1.5f);
  auto t = makeAsset<Texture2D>(size + 4, size);
  t->wrapMode = TextureWrap::Clamp;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Color c = box->getPixel(x, y);
      if (checked) {
        // A tick from (0.25, 0.55) through (0.42, 0.72) to (0.76, 0.3) of the box.
        float px = (x + 0.5f) / size, py = (y + 0.5f) / size;
        auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
          float vx = bx - ax, vy = by - ay;
          float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
          return std::hypot(px - (ax + vx * t), py - (ay + vy * t));
        };
        float d = std::min(seg(px, py, 0.25f, 0.55f, 0.42f, 0.72f), seg(px, py, 0.42f, 0.72f, 0.76f, 0.3f));
        float k = std::clamp((0.09f - d) * size, 0.0f, 1.0f);
        Color tick = Color::rgba8(40, 110, 200);
        c = {c.r + (tick.r - c.r) * k, c.g + (tick.g - c.g) * k, c.b + (tick.b - c.b) * k, c.a};
      }
      t->setPixel(x, y, c);
    }
  return t;
}

}  // namespace

GUIStyle* GUISkin::findStyle(std::string_view name) {
  for (GUIStyle* s : {&box, &button, &toggle, &label, &textField, &textArea, &horizontalSlider,
                      &horizontalSliderThumb, &verticalSlider, &verticalSliderThumb, &scrollView,
                      &verticalScrollbarThumb})
    if (sameName(s->name, name)) return s;
  for (GUIStyle& s : customStyles)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

GUIStyle& GUISkin::getStyle(std::string_view name) {
  if (GUIStyle* s = findStyle(name)) return *s;
  static GUIStyle missing("none");
  missing = GUIStyle("none");
  return missing;
}

Handle<GUISkin> GUISkin::makeDefault() {
  auto skin = makeAsset<GUISkin>("default");
  const Color ink = Color::rgba8(25, 25, 25);
  const Color grey = Color::rgba8(150, 150, 150);

  GUIStyle& box = skin->box;
  box.normal.background = rounded(24, 24, 6, Color(0.97f, 0.97f, 0.97f, 0.94f), grey, 1);
  box.normal.textColor = ink;
  box.border = {8, 8, 8, 8};
  box.padding = {8, 8, 6, 6};
  box.alignment = TextAnchor::UpperCenter;

  GUIStyle& button = skin->button;
  button.normal.background = rounded(24, 24, 6, Color::rgba8(226, 226, 226), grey, 1);
  button.hover.background = rounded(24, 24, 6, Color::rgba8(238, 238, 238), grey, 1);
  button.active.background = rounded(24, 24, 6, Color::rgba8(190, 200, 214), Color::rgba8(90, 120, 170), 1.5f);
  button.normal.textColor = button.hover.textColor = button.active.textColor = ink;
  button.border = {8, 8, 8, 8};
  button.padding = {8, 8, 4, 4};
  button.alignment = TextAnchor::MiddleCenter;

  GUIStyle& label = skin->label;
  label.normal.textColor = ink;
  label.padding = {2, 2, 2, 2};
  label.wordWrap = true;

  GUIStyle& toggle = skin->toggle;
  toggle.normal.background = checkBox(28, false);
  toggle.onNormal.background = checkBox(28, true);
  toggle.normal.textColor = toggle.onNormal.textColor = ink;
  toggle.border = {29, 1, 0, 0};
  toggle.padding = {34, 2, 2, 2};
  toggle.alignment = TextAnchor::MiddleLeft;

  GUIStyle& field = skin->textField;
  field.normal.background = rounded(16, 16, 3, Color::white(), grey, 1);
  field.focused.background = rounded(16, 16, 3, Color::white(), Color::rgba8(60, 120, 210), 2);
  field.normal.textColor = field.focused.textColor = ink;
  field.border = {5, 5, 5, 5};
  field.padding = {6, 6, 4, 4};
  field.clipping = TextClipping::Clip;
  field.alignment = TextAnchor::MiddleLeft;
  GUIStyle& area = skin->textArea;
  area = field;
  area.name = "textarea";
  area.wordWrap = true;
  area.alignment = TextAnchor::UpperLeft;

  GUIStyle& hs = skin->horizontalSlider;
  hs.normal.background = rounded(16, 8, 4, Color::rgba8(200, 200, 200), grey, 1);
  hs.border = {5, 5, 3, 3};
  hs.fixedHeight = 8;
  GUIStyle& ht = skin->horizontalSliderThumb;
  ht.normal.background = disc(32, Color::rgba8(250, 250, 250), Color::rgba8(110, 110, 110));
  ht.active.background = disc(32, Color::rgba8(200, 220, 250), Color::rgba8(60, 120, 210));
  GUIStyle& vs = skin->verticalSlider;
  vs.normal.background = rounded(8, 16, 4, Color::rgba8(200, 200, 200), grey, 1);
  vs.border = {3, 3, 5, 5};
  vs.fixedWidth = 8;
  skin->verticalSliderThumb = ht;
  skin->verticalSliderThumb.name = "verticalsliderthumb";

  GUIStyle& bar = skin->verticalScrollbarThumb;
  bar.normal.background = rounded(6, 12, 3, Color(0, 0, 0, 0.35f), Color(0, 0, 0, 0.35f), 0);
  bar.border = {3, 3, 3, 3};
  bar.fixedWidth = 6;
  return skin;
}

}  // namespace plat
