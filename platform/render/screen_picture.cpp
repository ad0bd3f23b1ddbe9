/*
 * Keeps the enabled screen pictures in a shared list and paints them over the frame. The list
 * itself has no useful order, so each enabling takes the next number from a counter and all()
 * sorts by it before drawing.
 */
#include "platform/render/screen_picture.h"

#include <algorithm>

#include "platform/render/active_list.h"

namespace plat {

namespace {

ActiveList<ScreenPicture>& listed() {
  static ActiveList<ScreenPicture> v;
  return v;
}

uint64_t gNextOrder = 0;

}  // namespace

std::vector<ScreenPicture*> ScreenPicture::all() {
  // Sorts a copy, because the pictures' listIndex_ values refer to places in the list itself.
  std::vector<ScreenPicture*> v = listed().items();
  std::sort(v.begin(), v.end(), [](const ScreenPicture* a, const ScreenPicture* b) { return a->order_ < b->order_; });
  return v;
}

void ScreenPicture::onEnable() {
  // Enabling again takes a new number: with A at 1 and B at 2, switching A off and on gives it 3,
  // and it is then drawn over B.
  order_ = ++gNextOrder;
  listed().add(this, &listIndex_);
}
void ScreenPicture::onDisable() { listed().remove(&listIndex_); }
ScreenPicture::~ScreenPicture() { listed().remove(&listIndex_); }

std::shared_ptr<Component> ScreenPicture::clone() const {
  auto c = std::make_shared<ScreenPicture>();
  c->copyBaseFrom(*this);
  c->texture = texture;
  c->pixelInset = pixelInset;
  c->color = color;
  return c;
}

namespace render {

void drawScreenPictures(Surface& target) {
  const float h = static_cast<float>(target.height());
  for (ScreenPicture* p : ScreenPicture::all()) {
    const Rect& r = p->pixelInset;
    const TexView tex = TexView::of(p->texture.get());
    if (!tex.valid() || !(r.width > 0) || !(r.height > 0)) continue;
    // The frame's rows run from the top: flip the rectangle.
    const float top = h - (r.y + r.height);
    // On a frame 1280 high, y = 10 and height = 50 give rows 1220 to 1270.
    drawRect(target, target.bounds(), r.x, top, r.x + r.width, top + r.height, 0, 0,
             static_cast<float>(tex.width), static_cast<float>(tex.height), tex, p->color, Blend::Alpha);
  }
}

}  // namespace render

}  // namespace plat
