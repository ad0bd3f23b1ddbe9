// The in-app message: the messages file of tagged lines, its rules, the picture.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/codec/numtext.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/net/urls.h"
#include "startup/language_state.h"
#include "state/data_files.h"
#include "state/picture_limits.h"
#include "state/startup_state.h"
#include "tilemap/gh.h"

namespace {

using ::plat::Prefs;

constexpr double kPictureGrace = 1.5;  // seconds the picture may still arrive

std::string noSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The whole string must be a number: "12" gives 12, while "12px", " 12" and "" give nullopt.
// Spaces are therefore stripped with noSpaces where a tag may contain them.
std::optional<int> parseInt(const std::string& s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return v;
}

// A font size `base` moved by the file's `offset`, held within int: the offset may be
// any int the file writes.
int offsetSize(int base, int offset) {
  // The sum is made in 64 bits because two large ints could overflow before the clamp sees the
  // result.
  return static_cast<int>(std::clamp<int64_t>(int64_t(base) + offset, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// "d/m/yyyy" with "\" read as "/", day first; nullopt when it is no real date.
std::optional<introDate> parseDate(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  // With no "/" at all, b takes the npos of a, so the next test rejects both a missing second
  // slash and a third one.
  const size_t a = s.find('/'), b = a == std::string::npos ? a : s.find('/', a + 1);
  if (b == std::string::npos || s.find('/', b + 1) != std::string::npos) return std::nullopt;
  std::string d = s.substr(0, a), m = s.substr(a + 1, b - a - 1), y = s.substr(b + 1);
  // One-digit days and months are padded, so "5\3/2024" is read as 05, 03, 2024. The year must
  // have four characters.
  if (d.size() == 1) d = "0" + d;
  if (m.size() == 1) m = "0" + m;
  if (d.size() != 2 || m.size() != 2 || y.size() != 4) return std::nullopt;
  const auto dd = parseInt(d), mm = parseInt(m), yy = parseInt(y);
  if (!dd || !mm || !yy || *mm < 1 || *mm > 12 || *dd < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*yy % 4 == 0 && *yy % 100 != 0) || *yy % 400 == 0;
  // The table holds 29 for February and this line lowers it to 28 outside leap years: 29/2/2024
  // and 29/2/2000 pass, 29/2/2023 and 29/2/1900 do not.
  const int days = *mm == 2 && !leap ? 28 : kDays[*mm - 1];
  if (*dd > days) return std::nullopt;
  return introDate{*yy, *mm, *dd};
}

// The start scene's date of today, or the local date when the start scene has not set it.
introDate today() {
  if (introStartState::dt1.year > 0) return introStartState::dt1;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool isWebUrl(const std::string& url) {
  const std::string s = ::plat::net::urlScheme(url);
  return s == "http" || s == "https";
}

bool isLinkUrl(const std::string& url) {
  const std::string s = ::plat::net::urlScheme(url);
  return s == "http" || s == "https" || s == "mailto" || s == "tel";
}

// The value of tag `tag` on `line`: start marker "<tag>", end marker "</tag>" or, for
// the id and "after", "</tag" alone.
std::optional<std::string> tagValue(const std::string& line, const std::string& tag, bool openEnd = false) {
  const std::string start = "<" + tag + ">";
  // nullopt means the start marker is not on this line. A tag that is there but empty or not
  // closed gives "", and so still counts as a known tag for readFile.
  if (line.find(start) == std::string::npos) return std::nullopt;
  return mh::getBetween(line, start, openEnd ? "</" + tag : "</" + tag + ">");
}

// What the rules have seen so far.
struct RuleState {
  // Stays 0 until the id tag is read. The "after" and "counter" rules build their preference keys
  // from it, so the id has to come before them in the file.
  int id = 0;
  int shown = 0;    // showings so far
  int counter = 0;  // the counter value (0 when missing or not a number)
  // The distance rule runs only when all three are above 0; a value that is no finite number
  // leaves its field unchanged.
  float lat = 0, lon = 0, radius = 0;
};

// The position of a tag here is the index into mLang and mLinkLang, so the order must match the
// language numbers used by their readers.
constexpr const char* kLangTags[4] = {"EL", "EN", "RU", "FR"};

// Reads the file into the message fields; with `rules` the rule tags are applied.
// False when a rule, a bad colour or a file without any known tag ends the check.
bool readFile(ma& a, const std::string& text, bool rules, RuleState& r) {
  // Fields are written as the lines are read, so a false result can leave some of them already
  // changed. Both callers then return with showMessage still false.
  bool anyTag = false;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    // The last line may lack a newline: nl becomes the text's length, pos goes one past it and the
    // loop ends. An empty text is read as one empty line and yields no tag.
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (rules) {
      if (auto v = tagValue(line, "id", true)) {
        anyTag = true;
        const auto id = parseInt(noSpaces(*v));
        // Only an id above the stored messageID goes on, so a message whose showings are used up,
        // or an older one, stops here.
        if (!id || *id <= 0 || *id <= a.messageID) return false;
        r.id = *id;
      }
      if (auto v = tagValue(line, "expires")) {
        anyTag = true;
        const auto d = parseDate(noSpaces(*v));
        // The expiry day itself still counts: a message expiring 5/3/2024 is accepted on that day
        // and refused on 6/3/2024. An unreadable date also ends the check.
        if (!d || *d < today()) return false;
      }
      if (auto v = tagValue(line, "geoLocation-Lat")) {
        anyTag = true;
        if (auto f = ::plat::codec::parseFloat(noSpaces(*v)); f && std::isfinite(*f)) r.lat = *f;
      }
      if (auto v = tagValue(line, "geoLocation-Lon")) {
        anyTag = true;
        if (auto f = ::plat::codec::parseFloat(noSpaces(*v)); f && std::isfinite(*f)) r.lon = *f;
      }
      if (auto v = tagValue(line, "geoRadius")) {
        anyTag = true;
        if (auto f = ::plat::codec::parseFloat(noSpaces(*v)); f && std::isfinite(*f)) r.radius = *f;
        // The distance is judged as soon as the radius is read, so latitude and longitude must
        // stand on the same line or an earlier one. Without a running location service the rule is
        // passed over and the message goes on.
        if (r.lat > 0 && r.lon > 0 && r.radius > 0 &&
            ::plat::Location::status() == ::plat::LocationStatus::Running) {
          const ::plat::LocationFix fix = ::plat::Location::lastData();
          const float km = ::plat::codec::roundDecimals(
              Tilvar::GH::CalcDistance(fix.latitude, fix.longitude, r.lat, r.lon) / 1000.0f, 2);
          if (km > r.radius) return false;
        }
      }
      if (auto v = tagValue(line, "after", true)) {
        anyTag = true;
        // Holds the message back until the n-th check. With n = 3 the first check stores 1 and
        // stops, the second finds 1 <= 1, stores 2 and stops, and the third finds 2 and goes on. A
        // value that is no number sets no wait.
        if (auto n = parseInt(noSpaces(*v))) {
          const std::string key = "mid" + std::to_string(r.id);
          if (!Prefs::hasKey(key)) {
            Prefs::setInt(key, 1);
            if (*n > 1) return false;
          } else {
            const int c = Prefs::getInt(key);
            if (c <= *n - 2) {
              Prefs::setInt(key, c + 1);
              return false;
            }
          }
        }
      }
      if (auto v = tagValue(line, "counter")) {
        anyTag = true;
        const std::string mic = "mic" + std::to_string(r.id);
        if (!Prefs::hasKey(mic)) Prefs::setInt(mic, 0);
        const int s = Prefs::getInt(mic);
        r.shown = s;
        const auto c = parseInt(noSpaces(*v));
        r.counter = c ? *c : 0;
        if (c) {
          // Limits the showings. With a counter of 2, stored values 0 and 1 go on and become 1 and
          // 2; the next check finds 2 + 1 > 2 and stops.
          if (s + 1 > *c) return false;
          Prefs::setInt(mic, s + 1);
          // Starts the "after" wait again, so the same number of checks passes before the next
          // showing.
          Prefs::setInt("mid" + std::to_string(r.id), 0);
          r.shown = s + 1;
        }
      }
    }
    if (auto v = tagValue(line, "image")) {
      anyTag = true;
      // Only pictures from the web are fetched.
      if (!v->empty() && isWebUrl(*v)) {
        // The new request is stored in mtw before the task is created, because getIMG takes its
        // request from there. An earlier picture download is cancelled first.
        a.mtw.abort();
        a.mtw = ::plat::net::HttpRequest::getImage(*v, picturelimits::kMessagePicture);
        a.startTask(a.getIMG());
      }
    }
    for (auto [tag, field] : {std::pair{"backColor", &a.mBColor}, std::pair{"foreColor", &a.mFColor}})
      if (auto v = tagValue(line, tag)) {
        anyTag = true;
        // A malformed colour rejects the whole message, unlike a malformed size or coverage
        // number, which falls back to a default.
        if (!ma::isHexColor(*v)) return false;
        *field = ma::HexToColor(*v);
      }
    if (auto v = tagValue(line, "fontSizeOffset")) {
      anyTag = true;
      const int base = a.label ? a.label->effectiveFontSize() : ::plat::GUIStyle::defaultFontSize;
      // The offset is added to the label's present size: 14 with "-2" gives 12. Text that is no
      // number counts as 0.
      a.mFoff = offsetSize(base, parseInt(*v).value_or(0));
    }
    if (auto v = tagValue(line, "textImageCoverage")) {
      anyTag = true;
      const size_t dash = v->find('-');
      if (dash != std::string::npos) {
        // "30-70" gives text 0.3 and picture 0.7. When no second dash follows, the length computed
        // here is larger than the rest of the string and substr stops at its end. An empty side
        // keeps its old share, and a side that is no number becomes 0.5.
        const std::string t = v->substr(0, dash), i = v->substr(dash + 1, v->find('-', dash + 1) - dash - 1);
        if (!t.empty()) a.tcov = static_cast<float>(parseInt(t).value_or(50)) / 100.0f;
        if (!i.empty()) a.icov = static_cast<float>(parseInt(i).value_or(50)) / 100.0f;
      }
    }
    for (size_t k = 0; k < 4; ++k)
      if (auto v = tagValue(line, std::string("text-") + kLangTags[k])) {
        anyTag = true;
        std::string t = *v;
        // The file writes a line break inside a text as "/n", since a real one would end the
        // tagged line.
        for (size_t at = t.find("/n"); at != std::string::npos; at = t.find("/n", at + 1)) t.replace(at, 2, "\n");
        a.mLang[k] = t;
        // One non-empty text in any of the four languages is enough to count as text.
        if (!t.empty()) a.hasText = true;
      }
    if (auto v = tagValue(line, "link")) {
      anyTag = true;
      // Only links the URL opener accepts are kept.
      a.mLink = isLinkUrl(*v) ? *v : "";
    }
    if (auto v = tagValue(line, "linkForeColor")) {
      anyTag = true;
      if (!ma::isHexColor(*v)) return false;
      a.mLColor = ma::HexToColor(*v);
    }
    if (auto v = tagValue(line, "linkFontSizeOffsset")) {
      anyTag = true;
      const int base = a.link ? a.link->effectiveFontSize() : ::plat::GUIStyle::defaultFontSize;
      a.mLFoff = offsetSize(base, parseInt(*v).value_or(0));
    }
    for (size_t k = 0; k < 4; ++k)
      if (auto v = tagValue(line, std::string("linkDescription-") + kLangTags[k])) {
        anyTag = true;
        a.mLinkLang[k] = *v;
      }
  }
  // A file without a single known tag (junk, an error page) is no message.
  return anyTag;
}

::plat::Camera* cameraOf(ma& a) { return a.mainCamera ? a.mainCamera.get() : ::plat::Camera::main(); }

// Steps 8 and 9: the overlay's background and the shares of text and picture.
void raise(ma& a) {
  if (::plat::Camera* c = cameraOf(a)) {
    // The camera's own colour is kept in cmc before it is overwritten, so raise must not run twice
    // without the colour being put back in between.
    a.cmc = c->backgroundColor;
    c->backgroundColor = a.mBColor;
  }
  // hasImg is read once, after the grace time. A picture that arrives later no longer changes the
  // shares set here.
  if (a.hasImg && !a.hasText) a.icov = 1;
  if (a.hasText && !a.hasImg) a.tcov = 1;
}

}  // namespace

::plat::Color ma::HexToColor(const std::string& hex) {
  // Reads two hex digits at `at`; digits that are missing or unreadable give 0. "FF8000" becomes
  // 255, 128, 0, with alpha fixed at 255.
  auto byte = [&](size_t at) {
    unsigned v = 0;
    if (hex.size() >= at + 2) std::from_chars(hex.data() + at, hex.data() + at + 2, v, 16);
    return static_cast<uint8_t>(v);
  };
  return ::plat::Color::rgba8(byte(0), byte(2), byte(4), 255);
}

bool ma::isHexColor(const std::string& hex) {
  return hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

void ma::analytics(const std::string&) {}

// Both checks share mww, so a request still under way is cancelled before the new one replaces it.
// CheckM then applies the rule tags to the answer.
void ma::checkMessage() {
  mww.abort();
  ::plat::net::HttpOptions o;
  o.maxBodyBytes = kMaxMessageBytes;
  mww = ::plat::net::HttpRequest::get(message, o);
  startTask(CheckM());
}

// The same download without the rules: CheckM2 shows the message whatever its id, expiry, distance
// or counters say, and stores none of them.
void ma::checkMessage2() {
  mww.abort();
  ::plat::net::HttpOptions o;
  o.maxBodyBytes = kMaxMessageBytes;
  mww = ::plat::net::HttpRequest::get(message, o);
  startTask(CheckM2());
}

::plat::Task ma::CheckM() {
  // The task waits on its own copy of the request, since a later check may put another one in mww.
  const ::plat::net::HttpRequest req = mww;
  co_await req;
  hasImg = hasText = false;
  if (req.hasError()) co_return;
  // Cleared before readFile, which may start the picture task that sets mtexLoaded and hasImg
  // again.
  mtexLoaded = showMessage = false;
  RuleState r;
  if (!readFile(*this, req.text(), true, r)) co_return;
  co_await ::plat::waitSeconds(kPictureGrace);
  // The user may have left the main menu during the wait; the message is then not shown and its id
  // is not stored.
  if (!showMainMenu) co_return;
  const int l = gui1Shared::currentLaguage;
  analytics("Message Opened ID: " + std::to_string(r.id) +
            " lang: " + (l >= 0 && l < 4 ? introDataFiles::_Language[static_cast<size_t>(l)] : ""));
  showMessage = true;
  // The id is stored only once the showings are used up. With a counter of 2 the first showing has
  // 1 >= 2 false and the second 2 >= 2 true; without a counter 0 >= 0 stores it at once.
  if (r.id >= 0 && r.shown >= r.counter) {
    Prefs::setInt("messageID", r.id);
    (void)Prefs::save();
    messageID = r.id;
  }
  raise(*this);
}

::plat::Task ma::CheckM2() {
  const ::plat::net::HttpRequest req = mww;
  co_await req;
  hasImg = hasText = false;
  if (req.hasError()) {
    hinFired = false;
    co_return;
  }
  mtexLoaded = showMessage = false;
  RuleState r;
  const bool ok = readFile(*this, req.text(), false, r);
  // Cleared on failure and success alike, before the grace time begins.
  hinFired = false;
  if (!ok) co_return;
  co_await ::plat::waitSeconds(kPictureGrace);
  showMessage = true;
  raise(*this);
}

::plat::Task ma::getIMG() {
  const ::plat::net::HttpRequest req = mtw;
  co_await req;
  if (req.hasError()) co_return;
  if (::plat::Handle<::plat::Texture2D> t = req.texture()) {
    mtex = t;
    mtexLoaded = hasImg = true;
  } else {
    // The picture came but is refused (too large, or no picture): the message is
    // shown without it, and the user is told.
    picturelimits::noteRefused(picturelimits::Use::MessagePicture);
  }
}
