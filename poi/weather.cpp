/*
 * Turns the forecast service's reply into a list of periods and draws that list page by page.
 * getWeather waits for the request held in wt, passes the text to forecast::readForecast and, on
 * Reply::Ok, moves the result into ma::wth and switches the screen to the weather bar.
 * mr::drawWeather then reads ma::wth by index. The parser's result goes into a local list first,
 * so a rejected reply leaves the periods on display as they were.
 */
#include "poi/weather.h"

#include <cmath>
#include <optional>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/codec/numtext.h"
#include "platform/codec/xml.h"
#include "platform/device/file_write.h"
#include "platform/device/screen.h"
#include "platform/gui/event.h"
#include "platform/gui/gui.h"
#include "screens/dialogs.h"
#include "startup/download/progress.h"
#include "state/data_folder.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/startup_state.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"

namespace {

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again; periodTime
  // relies on this. `from` must not be empty, since an empty pattern matches at every position.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

// The value of attribute `index` when it is named `name`.
std::optional<std::string> attributeNamed(const plat::xml::Node& n, size_t index, std::string_view name) {
  const plat::xml::Attribute* a = n.attribute(index);
  if (!a || a->name != name) return std::nullopt;
  return a->value;
}

// A finite number, else 0.
float number(const std::string& v) {
  const auto f = plat::codec::parseFloat(v);
  return f && std::isfinite(*f) ? *f : 0.0f;
}

// The label of a period: month/day, two blanks, start time " - " end time.
std::string periodLabel(const std::string& from, const std::string& to) {
  // With from "q2017/03/03  06:00w" and to "2017/03/03  09:00w" the label is "03/03  06:00 -
  // 09:00". The q, the w and the two blanks are markers that readForecast and periodTime put in
  // for these lookups.
  const std::string date = mh::getBetween(from, "q", "  ");
  std::vector<std::string> parts;
  for (size_t a = 0;;) {
    const size_t b = date.find('/', a);
    parts.push_back(date.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  // A date with fewer than two slashes leaves the missing part empty instead of indexing past the
  // list.
  const std::string month = parts.size() > 1 ? parts[1] : "", day = parts.size() > 2 ? parts[2] : "";
  return month + "/" + day + "  " + mh::getBetween(from, "  ", "w") + " - " + mh::getBetween(to, "  ", "w");
}

void readDetails(const plat::xml::Node& time, const std::array<std::string, 18>& wref, maRecords::weather& w) {
  for (const plat::xml::Node& c : time.children) {
    if (!c.element) continue;
    if (c.name == "symbol") {
      if (const auto v = attributeNamed(c, 2, "var"))
        for (size_t i = 0; i < wref.size(); ++i)
          if (wref[i] == *v) {
            // The position in wref doubles as the index into the icon textures that drawWeather
            // picks from.
            w.tex = static_cast<int>(i);
            break;
          }
    } else if (c.name == "windDirection") {
      if (const auto v = attributeNamed(c, 0, "deg")) w.windDir = number(*v);
    } else if (c.name == "windSpeed") {
      // Stored as a Beaufort number, not in metres per second: 5.0 becomes 3.
      if (const auto v = attributeNamed(c, 0, "mps")) w.windSpeed = mh::m2b(number(*v));
    } else if (c.name == "temperature") {
      if (const auto v = attributeNamed(c, 1, "value")) w.temp = number(*v);
    } else if (c.name == "humidity") {
      // A value no int holds (or not a number) reads as 0, like an unparsable one.
      if (const auto v = attributeNamed(c, 0, "value")) {
        const double h = std::trunc(number(*v));
        // The range is tested before the cast because converting a floating-point value that int
        // cannot hold is undefined. 87.9 is stored as 87.
        w.humidity = std::isfinite(h) && std::fabs(h) < 2147483647.0 ? static_cast<int>(h) : 0;
      }
    }
  }
}

bool isRepaint() { return plat::Event::current().type == plat::EventType::Repaint; }

}  // namespace

namespace forecast {

std::string requestUrl(const std::string& base, const std::string& key, double lat, double lon) {
  return base + "/data/2.5/forecast?lat=" + plat::codec::formatFloat(static_cast<float>(lat)) +
         "&lon=" + plat::codec::formatFloat(static_cast<float>(lon)) + "&mode=xml&units=metric&cnt=7&APPID=" + key;
}

std::string periodTime(const std::string& v) {
  // Midnight shows why the replaced text is not rescanned: in "00:00:00" the first five characters
  // become "00", the rest ":00" stays, and the result is "00:00".
  return replaceAll(replaceAll(replaceAll(v, "T", "  "), "00:00", "00"), "-", "/");
}

Reply readForecast(const std::string& text, const std::array<std::string, 18>& wref,
                   std::vector<maRecords::weather>& out) {
  out.clear();
  const auto doc = plat::xml::parse(text);
  if (!doc) return Reply::NotXml;
  std::vector<maRecords::weather> got;
  for (const plat::xml::Node* f : plat::xml::elementsByName(*doc, "forecast")) {
    for (const plat::xml::Node& c : f->children) {
      const auto from = attributeNamed(c, 0, "from");
      const auto to = attributeNamed(c, 1, "to");
      if (!from || !to) return Reply::BadPeriod;
      maRecords::weather w;
      w._from = "q" + periodTime(*from) + "w";
      w._to = periodTime(*to) + "w";
      w.rlt = periodLabel(w._from, w._to);
      got.push_back(std::move(w));
    }
  }
  // Details are paired with periods by position across the whole document. Fewer "time" elements
  // than periods leave the last periods with their default details; one too many rejects the reply
  // before `out` is filled.
  size_t wc = 0;
  for (const plat::xml::Node* t : plat::xml::elementsByName(*doc, "time")) {
    if (wc >= got.size()) return Reply::ExtraTime;
    readDetails(*t, wref, got[wc]);
    ++wc;
  }
  out = std::move(got);
  return Reply::Ok;
}

std::string replyFile() { return datafolder::pathUnder("weather.xml"); }

}  // namespace forecast

namespace mh {

int m2b(float inp) {
  // Inclusive upper bounds of the numbers 0 to 11: 0.3 gives 0, 0.4 gives 1 and 33 gives 12.
  // Negative speeds give 0.
  static constexpr float kBounds[] = {0.3f, 1.5f, 3.4f, 5.4f, 7.9f, 10.7f, 13.8f, 17.1f, 20.7f, 24.4f, 28.4f, 32.6f};
  // NaN compares false with every bound and would otherwise fall through to 12.
  if (std::isnan(inp)) return 0;
  for (int i = 0; i < 12; ++i)
    if (inp <= kBounds[i]) return i;
  return 12;
}

}  // namespace mh

namespace mr {

void drawWeather(float hp, float ng, float /*nb*/, float bw27, int curB, int of) {
  const int p = curB + of;
  // The size is cast to int before the subtraction, so an empty list gives -1 and rejects every
  // page; unsigned arithmetic would wrap to a huge bound.
  if (p < 0 || p > static_cast<int>(ma::wth.size()) - 1) return;
  const float screenW = static_cast<float>(plat::Screen::width());
  const float x = of * screenW + hp;
  // A page with fewer than about 3 pixels left inside the screen width is skipped, as is any event
  // other than the repaint.
  if (x < 3 - ma::sw || x > ma::sw - 3 || !isRepaint()) return;
  ma* app = ma::mApp.get();
  const maRecords::weather& w = ma::wth[static_cast<size_t>(p)];
  const float s = 0.65f * bw27;
  const float tx = s + x + ma::btspc2;
  const float h = 0.25f * ma::nvf;
  const plat::GUIStyle& label = (app && app->mySkin1) ? app->mySkin1->label : plat::GUI::skin().label;
  plat::GUI::label({tx, ng + 3, ma::sw - ma::btspc2, 0.5f * bw27}, plat::GUIContent(w.rlt),
                   ma::lblue ? *ma::lblue : label);
  // The icon is left out, and the texts still drawn, when the icon group or the texture for this
  // code is not there.
  if (app && app->icongroup.size() > 2 && w.tex >= 0 && static_cast<size_t>(w.tex) < app->icongroup[2].tex.size())
    plat::GUI::drawTexture({x + ma::bt_spc, ng + h, s, s}, app->icongroup[2].tex[static_cast<size_t>(w.tex)]);
  plat::GUI::label({tx, ng + h, ma::sw, h},
                   plat::GUIContent(lang::WTEMP + ": " + plat::codec::formatFloat(w.temp) + " C"), label);
  const std::string wind = lang::WWIND + ":  " + std::to_string(w.windSpeed);
  plat::GUI::label({tx, ng + 2 * h, ma::sw, h}, plat::GUIContent(wind), label);
  if (app && !app->icongroup.empty() && app->icongroup[0].tex.size() > 24) {
    // The width of the wind text is measured so that the arrow sits right behind it, whatever the
    // language or the number of digits.
    const float L = label.calcSize(plat::GUIContent(wind)).x;
    // Half a turn is added to the reported bearing: 270 is drawn at 450, which is the same as 90.
    mh::rotateTexure(tx + L + ma::bw, ng + 2 * h, h, h, w.windDir + 180, app->icongroup[0].tex[24]);
  }
  plat::GUI::label({tx, ng + 3 * h, ma::sw, h}, plat::GUIContent(lang::WHUM + ":  " + std::to_string(w.humidity) + "%"),
                   label);
}

}  // namespace mr

plat::Task ma::getWeather() {
  // The task keeps its own request object across the wait, so the lines below do not depend on
  // what wt holds by then.
  const plat::net::HttpRequest request = wt;
  co_await request;
  // A failed request ends here with a dialog; ma::wth and the saved file stay untouched.
  if (request.hasError()) {
    gui1Progress::hideProgress();
    mh::mBox("", lang::INET, lang::OK, "");
    co_return;
  }
  const std::string text = request.text();
  std::vector<maRecords::weather> got;
  if (forecast::readForecast(text, wref, got) != forecast::Reply::Ok) {
    // A malformed reply: the spinner goes at once, the last good reply stays saved.
    // The toast answers the user's own request, so the silence that toolbar actions
    // start (the menu button's, right before its tools entry opened the options bar)
    // does not swallow it.
    gui1Progress::hideProgress();
    ma::toastCounter = 0;
    mh::showToast(lang::INET, mh::ToastDuration::Short);
    co_return;
  }
  (void)plat::replaceFile(forecast::replyFile(), text);
  wth = std::move(got);
  gui1Progress::hideProgress();
  wfired = true;
  // An active route or gorge is taken down before the bar opens. Both branches can run in one
  // call.
  if (ggorgeActive || routeActive) {
    if (routeActive) {
      if (dmak) dmak->sceneObject().setActive(false);
      mg::customDrive = false;
      if (up.destroyPaths) up.destroyPaths();
    }
    if (ggorgeActive) {
      if (up.destroyPaths) up.destroyPaths();
      Tilvar::Input::MapInput::singleTap = false;
      mak = {};
      // The slice bounds are worked out first, then the task that determines the visible slices is
      // started.
      calcSliceBounds();
      startTask(calcVisibleSlices());
    }
    introStartState::tempMaterial = {};
  }
  showWeather = true;
  se.showOptionsWindow = false;
  co_await plat::nextFrame();
}
