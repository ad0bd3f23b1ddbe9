#include "screens/dropdowns.h"

#include "mainscreen/ma.h"
#include "platform/gui/gui.h"
#include "screens/dialogs.h"
#include "screens/sm.h"
#include "state/lang.h"

namespace {

ma* controller() { return ma::mApp.get(); }

plat::GUIContent icon(int i) {
  ma* m = controller();
  if (!m || m->icongroup.empty() || i < 0 || static_cast<size_t>(i) >= m->icongroup[0].tex.size()) return {};
  return plat::GUIContent(m->icongroup[0].tex[i]);
}

// The label style of the second skin and the button style of the first one.
const plat::GUIStyle& labelStyle2() {
  ma* m = controller();
  return (m && m->mySkin2) ? m->mySkin2->label : plat::GUI::skin().label;
}
const plat::GUIStyle& buttonStyle1() {
  ma* m = controller();
  return (m && m->mySkin1) ? m->mySkin1->button : plat::GUI::skin().button;
}

// Help mode: shows the text as a long toast and leaves help mode.
void helpToast(const std::string& text) {
  mh::showToast(text, mh::ToastDuration::Long);
  ma::help = false;
}

int routeMenu(float x, float y, float w, float h, bool b) {
  if (ma::camMode || ma::se.showCommentsWindow) return -1;
  const bool pressed = b ? plat::GUI::button({x, y, w, h}, icon(43), ma::lbu ? *ma::lbu : buttonStyle1())
                         : plat::GUI::button({x, y, w, h}, icon(41 + mrRouteChoice::waytype), labelStyle2());
  if (pressed) {
    if (ma::help) {
      helpToast(lang::_drive);
      return -1;
    }
    ma::multidropOn = !ma::multidropOn;
  }
  if (!ma::multidropOn) return -1;
  static const std::string* helps[] = {&lang::_drvWalk, &lang::_drvShort, &lang::_drvFast};
  for (int k = 1; k <= 4; ++k) {
    const float sy = b ? y - k * (h + 2) : (ma::routeActive ? y - k * h : y + k * h);
    const plat::Rect r{x, sy, w, h};
    if (k == 4) {
      if (plat::GUI::button(r, icon(83), buttonStyle1())) {
        ma::multidropOn = false;
        return 5;
      }
      continue;
    }
    const int i = k - 1;
    if (plat::GUI::button(r, icon(41 + i), b ? buttonStyle1() : labelStyle2())) {
      if (ma::help) {
        helpToast(*helps[i]);
        return -1;
      }
      ma::multidropOn = false;
      mrRouteChoice::waytype = i;
      return i;
    }
  }
  return -1;
}

}  // namespace

namespace mh {

int multidrop(float x, float y, float w, float h, bool /*list*/, bool search, bool filter, bool up, bool alpha,
              bool stars, bool dista, bool options, bool fav, bool filter2, bool help) {
  if (plat::GUI::button({x, y, w, h}, icon(up ? 9 : 33), labelStyle2())) ma::multidropOn = !ma::multidropOn;
  if (!ma::multidropOn) return 0;
  struct Entry {
    bool shown;
    int icon, code;
    const std::string* help;
  } entries[] = {
      {search, 14, 2, &lang::_search},   {alpha, 40, 3, &lang::_srtalpha}, {stars, 32, 4, &lang::_srtstars},
      {dista, 36, 5, &lang::_srtdist},   {filter, 60, 6, &lang::_srtthumb}, {filter2, 15, 9, &lang::_filt},
      {options, 12, 7, &lang::_set},     {fav, 25, 8, &lang::_fav2},       {help, 17, 10, nullptr},
  };
  const float d = up ? -1.0f : 1.0f;
  int k = 0;
  for (const Entry& e : entries) {
    if (!e.shown) continue;
    ++k;
    if (!plat::GUI::button({x, y + d * k * h, w, h}, icon(e.icon), labelStyle2())) continue;
    if (ma::help && e.help) {
      helpToast(*e.help);
      return 0;
    }
    ma::multidropOn = false;
    return e.code;
  }
  return 0;
}

int multidrop2(float x, float y, float w, float h) { return routeMenu(x, y, w, h, false); }
int multidrop2b(float x, float y, float w, float h) { return routeMenu(x, y, w, h, true); }

bool multidrop3(float x, float y, float w, float h, int gb) {
  const int g = (gb >= 0 && gb < static_cast<int>(gic.size())) ? gic[gb] : gic[0];
  if (plat::GUI::button({x, y, w, h}, icon(g), buttonStyle1())) {
    ma::multidropOn = !ma::multidropOn;
    ma::oldguideState = ma::guideState;
  }
  if (!ma::multidropOn) return false;
  for (int i = 0; i + 1 < static_cast<int>(gic.size()); ++i) {
    if (plat::GUI::button({x, y - (i + 1) * h, w, h}, icon(gic[i]), labelStyle2())) {
      ma::multidropOn = false;
      ma::guideState = i;
      return true;
    }
  }
  return false;
}

void tab(const std::string& s1, const std::string& s2, bool& b) {
  const plat::GUIStyle& active = ma::karta ? *ma::karta : plat::GUI::skin().button;
  const plat::GUIStyle& inactive = ma::karta2 ? *ma::karta2 : plat::GUI::skin().button;
  const float w1 = active.calcSize(plat::GUIContent(s1)).x;
  const float w2 = active.calcSize(plat::GUIContent(s2)).x;
  const float t = (ma::LsizeW > 480 ? 0.8f : 0.65f) * ma::bw;
  const float top = ma::windowRect.y - t + ma::bannerOffset;
  // The inactive tab stands 3 pixels lower and is 3 pixels shorter.
  const float inset1 = b ? 3.0f : 0.0f, inset2 = b ? 0.0f : 3.0f;
  auto pressed = [&](bool second) {
    ma::multidropOn = false;
    b = second;
    mh::filMode = b;
    sm::currentValue = second ? 1 : 0;
  };
  if (plat::GUI::button({3, top + inset1, w1 + 3, t - inset1}, s1, b ? inactive : active)) pressed(false);
  if (s2.empty()) return;
  if (plat::GUI::button({w1 + 10, top + inset2, w2 + 3, t - inset2}, s2, b ? active : inactive)) pressed(true);
}

}  // namespace mh
