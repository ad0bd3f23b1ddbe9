/*
 * Puts user-made map pins on the map and keeps them in a text file with one line per pin. A press
 * at ma::tq is cast as a ray into the scene; isPin() tells whether it met an own pin, and addPin()
 * then draws either the delete button or the buttons to place a pin or drive there. Placing runs
 * in stages: createPin() stores the position in pinv, two prompts post name and description to
 * NativeDialogListener, and checkPinAdded() hands over to pinFinalize(). The stages share pinv,
 * hitInfo, getPinText and the listener's flags, so their order matters.
 */
#include "poi/own_pins.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "mainscreen/ma.h"
#include "platform/codec/numtext.h"
#include "platform/device/file_write.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/gui/gui.h"
#include "platform/native/dialogs.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "poi/records.h"
#include "screens/dialogs.h"
#include "screens/mailbox.h"
#include "state/data_files.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/startup_state.h"
#include "tilemap/layer.h"
#include "tilemap/map.h"
#include "tilemap/marker.h"
#include "tilemap/tile.h"
#include "tilemap/wms_cache.h"

namespace {

// Extra cast lengths beyond the camera's height: picking a pin or a route target,
// placing a new pin.
constexpr float kPickReach = 300;
constexpr float kPlaceReach = 3000;

plat::Camera* camera() {
  if (ma* app = ma::mApp.get())
    if (app->mainCamera) return app->mainCamera.get();
  return plat::Camera::main();
}

// The whole file into `out`; false when it is missing or unreadable.
bool readPins(std::string& out) {
  // Opened at its end so that tellg() gives the size before the read.
  std::ifstream in(mg::pinsFile(), std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  // An empty file counts as read. After a failed read `out` may already be resized, so callers
  // must not use its content.
  return static_cast<bool>(in.read(out.data(), size)) || size == 0;
}

// Calls fn(line, lineWithItsEnd) for every line of `text`.
template <class F>
void eachLine(const std::string& text, F&& fn) {
  // A newline at the very end gives no extra empty line, and an empty text gives no call. For
  // "a\r\nb" the calls are ("a", "a\r\n") and ("b", "b"). Both views point into `text`, which
  // withoutId() relies on to work out offsets.
  for (size_t from = 0; from < text.size();) {
    const size_t nl = text.find('\n', from);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    std::string_view whole(text.data() + from, end - from);
    std::string_view line = whole;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line, whole);
    from = end;
  }
}

// Field 0 of a line is `key` (the decimal text of an id).
bool lineHasId(std::string_view line, std::string_view key) {
  // The character after the key must be the bar or the line's end, otherwise id 10 would also
  // match a line starting "100|".
  return line.size() >= key.size() && line.compare(0, key.size(), key) == 0 &&
         (line.size() == key.size() || line[key.size()] == '|');
}

// `text` without the lines of `id` into `out`; false (and `out` untouched) when
// no line has that id. The kept runs of lines are copied whole.
bool withoutId(const std::string& text, int id, std::string& out) {
  const std::string key = std::to_string(id);
  size_t keptFrom = 0;
  bool removed = false;
  eachLine(text, [&](std::string_view line, std::string_view whole) {
    if (!lineHasId(line, key)) return;
    const size_t at = static_cast<size_t>(whole.data() - text.data());
    if (!removed) out.clear();
    out.append(text, keptFrom, at - keptFrom);
    keptFrom = at + whole.size();
    removed = true;
  });
  if (removed) out.append(text, keptFrom, std::string::npos);
  return removed;
}

// The file's text and its rewrite, kept between calls so that a large file is not
// allocated (and faulted in) afresh on every change. Main thread only.
std::string& fileText() {
  static std::string s;
  return s;
}
std::string& rewriteText() {
  static std::string s;
  return s;
}

bool writePins(const std::string& bytes) {
  return plat::replaceFile(mg::pinsFile(), bytes, introDataFiles::customPath + "custom_");
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, as an empty string is found at every position.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

// The hit's marker, when the hit object is one.
Tilvar::Marker* hitMarker() {
  // Reads the hit of the latest castFromPress(), so another cast in between changes the answer.
  if (!mg::hitInfo) return nullptr;
  plat::SceneObject* o = mg::hitInfo->sceneObject();
  return o ? o->getComponent<Tilvar::Marker>() : nullptr;
}

const plat::GUIStyle& boxStyle2() {
  ma* app = ma::mApp.get();
  return (app && app->mySkin2) ? app->mySkin2->box : plat::GUI::skin().box;
}

void closePopup() {
  ma::pinFired = false;
  ma::isPin = false;
}

// DELPIN: the marker under the press leaves its band, the file, ma::lm and the map.
void deletePressedPin() {
  // Closed before the checks, so the popup goes away even when the hit is no own pin.
  closePopup();
  Tilvar::Marker* mk = hitMarker();
  if (!mk || !mk->custom) return;
  // Copied because the list, file and folder clean-up below all go by id.
  const int id = mk->id;
  if (plat::Transform* parent = mk->sceneObject().transform().parent()) {
    const std::string& band = parent->sceneObject().name();
    int k = -1;
    // The parent's name gives the index in ma::slch: "s3" is entry 3. A name such as "s3.5", "s-1"
    // or "sx" leaves k at -1 and no list is touched.
    if (band.size() > 1 && band[0] == 's') {
      const auto v = plat::codec::parseDouble(std::string_view(band).substr(1));
      if (v && *v >= 0 && *v == std::floor(*v)) k = static_cast<int>(*v);
    }
    if (k >= 0 && static_cast<size_t>(k) < ma::slch.size()) {
      auto& list = ma::slch[static_cast<size_t>(k)].mk;
      list.erase(
          std::remove_if(list.begin(), list.end(), [id](const auto& h) { return h && h->custom && h->id == id; }),
          list.end());
    }
  }
  mg::deleteEntry(id);
  // Detached from its band and taken out of ma::lm first; RemoveMarker() comes last because the
  // steps before it still use mk.
  mk->sceneObject().transform().setParent(nullptr);
  auto& lm = ma::lm;
  lm.erase(std::remove_if(lm.begin(), lm.end(), [mk](const auto& h) { return h.get() == mk; }), lm.end());
  if (ma* app = ma::mApp.get())
    if (Tilvar::Map* m = app->map.get()) (void)m->RemoveMarker(mk);
  mg::hitInfo.reset();
}

// "DriveMe": a route to the pressed spot, through the destination marker "DTH".
void driveToPress() {
  if (!mh::checkGps()) return;
  if (!mg::castFromPress(ma::Tmask, kPickReach)) return;
  const auto at = mg::getlalon(*mg::hitInfo);
  if (!at) return;
  // A marker whose material is swapped at the moment gets its own back before the destination
  // marker takes over; tempMaterial is then emptied further down.
  if (introStartState::tempMaterial) mh::restoreMaterial();
  ma* app = ma::mApp.get();
  if (!app || !ma::dmak) return;
  Tilvar::Marker* d = ma::dmak.get();
  (void)d->WGS84({at->x, at->y});
  if (auto* r = d->sceneObject().getComponent<plat::Renderer>())
    if (r->sharedMaterial()) r->sharedMaterial()->setMainTexture(app->custom);
  d->sceneObject().setActive(true);
  // The destination marker becomes both the selected and the navigated marker before makeRoute is
  // called with it.
  ma::mak = ma::dmak;
  ma::nvmak = ma::dmak;
  if (ma::up.makeRoute) ma::up.makeRoute(ma::mak.get(), false);
  introStartState::tempMaterial = {};
  mg::customDrive = true;
  closePopup();
}

}  // namespace

namespace mg {

bool inWorldBox(float lat, float lon) {
  ma* app = ma::mApp.get();
  if (!app) return false;
  const plat::Vector4& b = app->WorldBounds;
  if (ma::up.isInBounds2) return ma::up.isInBounds2(b, lat, lon);
  // Without the isInBounds2 hook the box is read as x = highest latitude, y = lowest longitude, z
  // = lowest latitude, w = highest longitude, edges included.
  return b.z <= lat && lat <= b.x && b.y <= lon && lon <= b.w;
}

bool castFromPress(int mask, float extra) {
  // Cleared first, so a failed cast leaves no earlier hit behind for hitMarker() or getlalon().
  hitInfo.reset();
  plat::Camera* cam = camera();
  if (!cam) return false;
  ray = cam->screenPointToRay(ma::tq);
  plat::BoxCollider* tc = nullptr;
  if (Tilvar::TL::tileTemplate) tc = Tilvar::TL::tileTemplate->collider();
  // The tile template's collider is off during the cast so that the ray cannot stop at it; it must
  // be on again before returning.
  if (tc) tc->setEnabled(false);
  const float height = cam->sceneObject().transform().position().y;
  // The ray's length is the camera's height plus `extra`: at height 200 with 300 extra it is 500
  // long. Height alone would reach the ground only straight down, while a slanted ray needs more.
  hitInfo = plat::physics::raycast(ray, height + extra, static_cast<plat::LayerMask>(mask));
  if (tc) tc->setEnabled(true);
  return hitInfo.has_value();
}

void customCollider(bool on) {
  // Own pins take part in ray casts only while their colliders are on; isPin() switches them on
  // for its cast and off again afterwards.
  for (const auto& h : ma::lm) {
    if (!h || !h->custom) continue;
    if (auto* c = h->sceneObject().getComponent<plat::Collider>()) c->setEnabled(on);
  }
}

bool isPin() {
  customCollider(true);
  bool pin = false;
  // On success hitInfo stays set after the colliders go off, and deletePressedPin() takes the
  // marker to delete from it.
  if (castFromPress(ma::Mmask, kPickReach)) {
    Tilvar::Marker* mk = hitMarker();
    pin = mk && mk->custom;
  }
  customCollider(false);
  return pin;
}

std::optional<plat::Vector2> getlalon(const plat::RaycastHit& hit) {
  plat::SceneObject* o = hit.sceneObject();
  Tilvar::Tile* t = o ? o->getComponent<Tilvar::Tile>() : nullptr;
  if (!t) return std::nullopt;
  const float s = o->transform().localScale().x;
  // A tile without width would divide by zero below.
  if (!(s != 0)) return std::nullopt;
  const plat::Vector3 p = o->transform().position();
  // Linear between the tile's two corners. For a tile of size 1 centred at 0 and a hit at x = z =
  // 0.25, the x fraction is |-0.5 - 0.25| = 0.75, so the longitude lies three quarters of the way
  // from ilon to oLon. The latitude fraction is 1 - 0.75 = 0.25 from ilat, because ilat belongs to
  // the edge with the larger z.
  const float lon = t->ilon + (t->oLon - t->ilon) * std::abs((p.x - s / 2 - hit.point.x) / s);
  const float lat = t->ilat + (t->oLat - t->ilat) * (1 - std::abs((p.z - s / 2 - hit.point.z) / s));
  return plat::Vector2{lon, lat};
}

bool createPin() {
  if (castFromPress(ma::Tmask, kPlaceReach))
    if (const auto at = getlalon(*hitInfo)) pinv = *at;
  // pinv holds longitude in x and latitude in y, while inWorldBox() takes the latitude first.
  if (!inWorldBox(pinv.y, pinv.x)) {
    mh::showToast(lang::BOUNDS, mh::ToastDuration::Short);
    ma::pinFired = false;
    return false;
  }
  return true;
}

bool addPin() {
  // Called for each GUI pass while the popup is up; true means a button was pressed in this pass.
  // With a route active the popup closes with a message instead.
  if (ma::routeActive || ma::ggorgeActive) {
    closePopup();
    mh::showToast(lang::NOADD, mh::ToastDuration::Short);
    return false;
  }
  const std::string& t = ma::isPin ? lang::DELPIN : lang::PIN;
  const plat::Vector2 size = boxStyle2().calcSize(plat::GUIContent(t));
  float w = size.x;
  const float h = size.y;
  const float screenW = static_cast<float>(plat::Screen::width());
  const float screenH = static_cast<float>(plat::Screen::height());
  // Clamped in place, so the casts made after a button press use the corrected point too.
  ma::tq.x = std::max(ma::tq.x, 0.0f);
  ma::tq.y = std::max(ma::tq.y, 0.0f);
  // Shift to the left near the right edge. With w = 100, a press at 950 and a screen of 1000, b is
  // 80 + 950 - 1000 = 30, so x is 900 - 30 = 870 and the button, 110 wide, ends at 980. For a
  // small overhang b is negative, hence the abs() where x is made.
  const float b = ma::tq.x + w > screenW ? 0.8f * w + ma::tq.x - screenW : 0;
  // Turns the press's upward y into the GUI's downward one, 2.5 text heights higher: screen 1000,
  // press 400 and h = 40 give 500.
  const float y0 = std::abs(screenH - ma::tq.y + h - 3.5f * h);
  const float H = 1.8f * h;
  // The second button goes below the first, or above it when it would run off the bottom of the
  // screen.
  const float c = y0 + 2 * ma::bw > screenH - H ? y0 - 2 * ma::bw : y0 + 2 * ma::bw;
  const float x = std::max(ma::tq.x - w / 2, 0.0f) - std::abs(b);
  if (ma::isPin) {
    const bool pressed =
        plat::GUI::button({x, y0 - 2 * h, 1.1f * w, H}, plat::GUIContent(lang::DELPIN), boxStyle2());
    if (pressed) deletePressedPin();
    return pressed;
  }
  // Widened only after x was computed, so x centres on the text's own width; the delete button
  // above applies the same factor itself.
  w *= 1.1f;
  if (plat::GUI::button({x, y0, w, H}, plat::GUIContent(lang::PIN), boxStyle2())) {
    // Answers of an earlier prompt are wiped, otherwise checkPinAdded() could take an old name or
    // cancel for this pin.
    NativeDialogListener::prompt1.clear();
    NativeDialogListener::promptOK = false;
    NativeDialogListener::promptCancel = false;
    // Outside the covered area no name is asked for: no pin may come of it.
    if (createPin()) mh::fill2fields();
    return true;
  }
  if (plat::GUI::button({x, c, w, H}, plat::GUIContent("DriveMe"), boxStyle2())) {
    driveToPress();
    return true;
  }
  return false;
}

void checkPinAdded() {
  // getPinText is raised by the description prompt's OK and lowered in every branch here, so one
  // answer makes at most one pin. A name that is present takes precedence over the cancel and OK
  // flags.
  if (!getPinText) return;
  if (!NativeDialogListener::prompt1.empty()) {
    getPinText = false;
    pinFinalize();
  } else if (NativeDialogListener::promptCancel) {
    getPinText = false;
    NativeDialogListener::promptCancel = false;
    closePopup();
  } else if (NativeDialogListener::promptOK) {
    getPinText = false;
    closePopup();
    mh::showToast(lang::CMNONAME, mh::ToastDuration::Short);
  }
}

void pinFinalize() {
  ma* app = ma::mApp.get();
  Tilvar::Map* m = app ? app->map.get() : nullptr;
  if (!m) return;
  std::optional<int> largest;
  for (const auto& h : m->markers)
    if (h && h->custom) largest = std::max(largest.value_or(h->id), h->id);
  // One above the largest own id on the map: pins 5 and 7 give 8, and the gap at 6 is not filled.
  // Once 7 is deleted the next id is 6, and deleting 6 as well as 7 frees both, which is why
  // deleteEntry() also clears what is stored under the id.
  const int id = largest ? *largest + 1 : kFirstPinId;
  const std::string name = cleanPinName(NativeDialogListener::prompt1);
  Tilvar::Marker* mk = createPinMarker(*app, id, name, pinv.x, pinv.y);
  // Nothing is written to the file when no marker came about.
  if (!mk) return;
  addEntry(id, name, NativeDialogListener::prompt2, pinv.x, pinv.y);
  ma::lm.push_back(plat::handleOf(mk));
  ma::pinFired = false;
  std::error_code ec;
  std::filesystem::create_directories(introDataFiles::customPath + std::to_string(id), ec);
  app->mkch();
}

bool blankPinName(const std::string& text) {
  // Tested on the cleaned name, since that is what gets stored: "\nHome" cleans to an empty text
  // and so counts as blank, as does an empty input.
  const std::string name = cleanPinName(text);
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string cleanPinName(const std::string& name) {
  // The name must stay one field on one line: "A|B\r\nC" becomes "A/B " with a trailing space.
  std::string n = name.substr(0, name.find('\n'));
  n = replaceAll(std::move(n), "|", "/");
  std::replace(n.begin(), n.end(), '\r', ' ');
  return n;
}

std::string cleanPinDescription(const std::string& description) {
  // The pair goes first, or one line break would turn into two '^'. "a\r\nb|c" is stored as
  // "a^b/c", and getEntryDescription() turns '^' back into line breaks.
  std::string d = replaceAll(description, "\r\n", "\n");
  std::replace(d.begin(), d.end(), '\r', '\n');
  d = replaceAll(std::move(d), "|", "/");
  std::replace(d.begin(), d.end(), '\n', '^');
  return d;
}

void addEntry(int id, const std::string& name, const std::string& description, float lon, float lat) {
  std::string& text = fileText();
  if (!readPins(text)) text.clear();
  std::string& out = rewriteText();
  // An entry with the same id is replaced and moves to the end. When none exists, `out` still
  // holds the previous rewrite and must be overwritten with the whole text.
  if (!withoutId(text, id, out)) out = text;
  // A last line without its newline would otherwise run together with the new entry.
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += std::to_string(id) + "|" + cleanPinName(name) + "|" + cleanPinDescription(description) + "|" +
         plat::codec::formatFloat(lon) + "|" + plat::codec::formatFloat(lat) + "\n";
  (void)writePins(out);
}

void removeEntry(int id) {
  std::string& text = fileText();
  if (!readPins(text)) return;
  std::string& out = rewriteText();
  if (withoutId(text, id, out)) (void)writePins(out);
}

void deleteEntry(int id) {
  removeEntry(id);
  const std::string key = "f" + std::to_string(id);
  // Ids can be given out again, so the preference and the folder kept under this id go with the
  // line; a later pin would inherit them.
  if (plat::Prefs::hasKey(key)) plat::Prefs::deleteKey(key);
  introStartState::tempMaterial = {};
  const std::string dir = introDataFiles::customPath + std::to_string(id);
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) mh::deleteDirContent(dir, true);
}

std::string getEntryDescription(int id) {
  std::string& text = fileText();
  if (!readPins(text)) return "";
  std::string found;
  bool done = false;
  const std::string key = std::to_string(id);
  eachLine(text, [&](std::string_view line, std::string_view) {
    // eachLine() cannot be stopped early, so `done` makes the first matching line count. For
    // "7|Home|a^b|4.5|50.1" the text between the second and third bars is "a^b", returned as two
    // lines.
    if (done || !lineHasId(line, key)) return;
    done = true;
    // Field 2 of the line, "" when it has fewer fields.
    size_t a = line.find('|');
    if (a == std::string_view::npos) return;
    a = line.find('|', a + 1);
    if (a == std::string_view::npos) return;
    const size_t e = line.find('|', a + 1);
    found = std::string(line.substr(a + 1, e == std::string_view::npos ? std::string_view::npos : e - a - 1));
  });
  std::replace(found.begin(), found.end(), '^', '\n');
  return found;
}

}  // namespace mg

namespace mh {

namespace {

std::string lowered(std::string b) {
  // Taken as unsigned char because tolower() is undefined for negative values, which the bytes of
  // non-ASCII text can be.
  std::transform(b.begin(), b.end(), b.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return b;
}

std::string buttonValue(plat::native::DialogButton b) {
  switch (b) {
    case plat::native::DialogButton::Positive: return "Positive";
    case plat::native::DialogButton::Negative: return "Negative";
    case plat::native::DialogButton::Neutral: return "Neutral";
  }
  return "";
}

void prompt(const std::string& title, void (*handler)(const std::string&, const std::string&)) {
  // The handler is a plain function pointer captured by value, so the callback stays valid after
  // this call returns.
  plat::native::Dialogs::instance().showPrompt(
      title, "", "", lang::OK, lang::CANCEL,
      [handler](const plat::native::DialogAnswer& a) { handler(buttonValue(a.button), a.text1); });
}

}  // namespace

void fill2fields() { prompt(lang::CMNAME, &updateSearchPrompt2); }

void fill2fields2() {
  activity = false;
  prompt(lang::CMDESC, &updateSearchPrompt3);
}

void updateSearchPrompt2(const std::string& button, const std::string& text) {
  const std::string b = lowered(button);
  const bool pos = b == "positive", neg = b == "negative";
  // The state is changed inside the posted step, with the text copied into it, not in the callback
  // itself. prompt1 is cleared first, so any answer but an accepted name leaves it empty.
  NativeDialogListener::post([pos, neg, text] {
    NativeDialogListener::prompt1.clear();
    if (neg) {
      NativeDialogListener::promptCancel = true;
      ma::pinFired = false;
    } else if (pos && mg::blankPinName(text)) {
      // Refused at once, so no description is typed for a pin that cannot be made.
      ma::pinFired = ma::isPin = false;
      mh::showToast(lang::CMNONAME, mh::ToastDuration::Short);
    } else if (pos) {
      NativeDialogListener::promptOK = true;
      NativeDialogListener::prompt1 = text;
      // Marks that the description is still to be asked for; fill2fields2() lowers it as it opens
      // that prompt.
      activity = true;
    }
  });
}

void updateSearchPrompt3(const std::string& button, const std::string& text) {
  const std::string b = lowered(button);
  const bool pos = b == "positive", neg = b == "negative";
  NativeDialogListener::post([pos, neg, text] {
    NativeDialogListener::prompt2.clear();
    if (neg) {
      NativeDialogListener::promptCancel = true;
    } else if (pos) {
      NativeDialogListener::promptOK = true;
      NativeDialogListener::prompt2 = text;
      // Set last, once the description is in place, to let checkPinAdded() go on. An empty
      // description is accepted; a cancel leaves the flag as it was.
      mg::getPinText = true;
    }
  });
}

}  // namespace mh
