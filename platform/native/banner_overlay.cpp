/*
 * Paints a strip for each visible advert banner on top of the GUI. Once installed, the overlay
 * asks AdNetwork for the visible banners at each repaint and draws them with styles that are
 * cached until the screen's density calls for another font size. It keeps no banner state of its
 * own.
 */
#include "platform/native/banner_overlay.h"

#include <algorithm>
#include <memory>

#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_frame.h"
#include "platform/native/adverts.h"

namespace plat::native {

namespace {

struct Look {
  int fontSize = 0;
  GUIStyle strip, tag, text;
};

// Text of about 2.3 mm, from the screen's density.
const Look& look() {
  static Look l;
  // An unknown density (0 or less) is taken as 160 dpi.
  const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
  // Pixels per centimetre times 0.23 cm, cut to a whole number and at least 12: 160 dpi gives
  // 14.49, so 14.
  const int size = std::max(12, static_cast<int>(dpi * 0.39370078f * 0.23f));
  if (l.fontSize == size) return l;
  l.fontSize = size;
  GUISkin& d = GUI::defaultSkin();
  // The styles are copies, so the changes below stay out of the default skin that other GUI code
  // draws with.
  l.strip = d.box;
  l.strip.normal.background = makeAsset<Texture2D>(4, 4, Color::rgba8(248, 248, 242));
  l.strip.border = {};
  l.tag = d.box;
  l.tag.normal.background = makeAsset<Texture2D>(4, 4, Color::rgba8(255, 193, 7));
  l.tag.border = {};
  l.tag.padding = {};
  l.tag.fontSize = size;
  l.tag.fontStyle = FontStyle::Bold;
  l.tag.alignment = TextAnchor::MiddleCenter;
  l.tag.normal.textColor = Color::rgba8(40, 40, 40);
  l.text = d.label;
  l.text.fontSize = size;
  l.text.alignment = TextAnchor::MiddleLeft;
  l.text.clipping = TextClipping::Clip;
  l.text.normal.textColor = Color::rgba8(70, 70, 70);
  return l;
}

void drawBanners() {
  // The strip has no controls, so the other GUI events need no work here.
  if (Event::current().type != EventType::Repaint) return;
  const std::vector<std::shared_ptr<BannerView>> banners = AdNetwork::visibleBanners();
  if (banners.empty()) return;
  const Look& l = look();
  const float f = static_cast<float>(l.fontSize);
  const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
  for (const std::shared_ptr<BannerView>& b : banners) {
    const float h = b->heightInPixels();
    // y runs downwards from the top: on a screen 800 high, a bottom banner of 50 starts at 750.
    const Rect r(0, b->position() == AdPosition::Top ? 0 : H - h, W, h);
    GUI::box(r, "", l.strip);
    // Sizes follow the font. With f = 14 in a strip 50 high, the tag is 25.2 by 18.2 and starts
    // 15.9 below the strip's top, which centres it.
    const Rect tag(r.x + 0.5f * f, r.y + (r.height - 1.3f * f) / 2, 1.8f * f, 1.3f * f);
    GUI::box(tag, "Ad", l.tag);
    GUI::label(Rect(tag.xMax() + 0.6f * f, r.y, r.width - tag.xMax() - f, r.height),
               "Advertisement  (" + b->unitId() + ")", l.text);
  }
}

}  // namespace

void installBannerOverlay() {
  // A second registration would draw every strip twice.
  static bool installed = false;
  if (installed) return;
  installed = true;
  gui::addOverlay(drawBanners);
}

}  // namespace plat::native
