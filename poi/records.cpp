/*
 * Reads the detail of the selected marker ma::mak from two open binary files into shared fields,
 * and switches that marker's look and its linked points in the scene. fillImagesAndDescription
 * drives a read: retrieveCommonS loads the record, retrieveDescription pairs the description's
 * texts with the codes found there, and the photo step follows. That order matters, because the
 * positions in h66..h71 and customCodes come from the record and are used on the description.
 * getMak and highLightMak choose or announce a marker, run such a read and swap in the highlight
 * material, which restoreMaterial undoes. State lives in ma, intro and mh fields, so a new read
 * overwrites the previous point's values.
 */
#include "poi/records.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "mainscreen/ma.h"
#include "mainscreen/mh_main.h"
#include "platform/codec/text.h"
#include "platform/device/prefs.h"
#include "platform/engine/world.h"
#include "platform/gui/utf8.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "poi/db_comments.h"
#include "poi/lists.h"
#include "poi/photos.h"
#include "routing/distance.h"
#include "screens/mailbox.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/binary_reader.h"
#include "state/data_folder.h"
#include "state/list_fields.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "tilemap/map.h"
#include "tilemap/map_input.h"
#include "tilemap/marker.h"
#include "tilemap/wms_cache.h"

namespace mh {

namespace {

using Tilvar::Marker;

// Keeps empty items: "a,,b" gives three items and an empty string gives one empty item. The result
// therefore has at least one element, which is why callers read element 0 without a size check.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = s.find(sep, from)) != std::string_view::npos; from = at + 1)
    out.emplace_back(s.substr(from, at - from));
  out.emplace_back(s.substr(from));
  return out;
}

using datafile::parseInt;
using datafile::trim;

// The decimal numbers of a ","-separated list; items that are not numbers are left
// out. `positions` gets each kept number's position in the list.
std::vector<int> numbers(const std::vector<std::string>& parts, std::vector<int>* positions = nullptr) {
  // With "12,x,40" the result is {12, 40} and positions becomes {0, 2}, so a caller can still find
  // where a kept number stood.
  std::vector<int> out;
  for (size_t i = 0; i < parts.size(); ++i) {
    int v = 0;
    if (!parseInt(parts[i], v)) continue;
    out.push_back(v);
    if (positions) positions->push_back(static_cast<int>(i));
  }
  return out;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) { s = datafile::replaceAll(s, from, to); }

// A marker's id is an index into intro::markers, unlike its uid, which the file indexes use. An id
// outside the table gives null, and callers treat that as a point without an entry.
const intro::Markers* entryOf(const Marker& m) {
  if (m.id < 0 || static_cast<size_t>(m.id) >= intro::markers.size()) return nullptr;
  return &intro::markers[static_cast<size_t>(m.id)];
}

const std::string& placeName(const std::vector<std::string>& names, uint8_t index) {
  // Static because the function returns a reference; a local string would be gone by the time the
  // caller reads it.
  static const std::string none;
  return index < names.size() ? names[index] : none;
}

const intro::mObject* typeOf(int type) {
  // mhash1 maps the type number to a position in intro::mo. The position is checked as well, so a
  // stale or negative one gives null instead of a read outside the table.
  auto it = intro::mhash1.find(type);
  if (it == intro::mhash1.end() || it->second < 0 || static_cast<size_t>(it->second) >= intro::mo.size())
    return nullptr;
  return &intro::mo[static_cast<size_t>(it->second)];
}

float labelHeight(const plat::GUIStyle* style, const std::string& text, float width) {
  return style ? style->calcHeight(plat::GUIContent(text), width) : 0.0f;
}

// The label style of the main scene's first skin, when there is a running scene.
const plat::GUIStyle* skinLabel() {
  ma* app = ma::mApp.get();
  return app && app->mySkin1 ? &app->mySkin1->label : nullptr;
}

// The contact codes in the order the reader takes them, with the field of each.
constexpr int kContactCodes[] = {66, 67, 68, 69, 70, 71};
// The default branch answers for 71 and for any other number, so pass only values from
// kContactCodes.
int* contactSlot(int code) {
  switch (code) {
    case 66: return &h66;
    case 67: return &h67;
    case 68: return &h68;
    case 69: return &h69;
    case 70: return &h70;
    default: return &h71;
  }
}
bool isContactCode(const std::string& part) {
  int v = 0;
  // The trim test rejects an item with blanks around it. readCodes finds contact codes by exact
  // text, so " 66" must not be taken out of the list as one.
  return parseInt(part, v) && trim(part) == part && v >= 66 && v <= 71;
}

// The kinds of social links in test order, with their icon in the interface sheet.
struct LinkKind {
  // Must be lower case, because readPointTable lowers the link before searching it for this word.
  const char* word;
  int icon;
};
// The first matching row wins, so a link that contains two of these words gets the icon of the
// earlier row.
constexpr LinkKind kLinkKinds[] = {
    {"facebook", 80}, {"e-table", 79}, {"tripadvisor", 78}, {"booking", 63}, {"instagram", 82}};

// Without a scene, a sheet or that index it returns an empty handle. The caller still stores it,
// which keeps sLink and sLinkTex the same length.
plat::Handle<plat::Texture2D> interfaceIcon(int index) {
  ma* app = ma::mApp.get();
  if (!app || app->icongroup.empty()) return {};
  const auto& sheet = app->icongroup[0].tex;
  return index >= 0 && static_cast<size_t>(index) < sheet.size() ? sheet[static_cast<size_t>(index)]
                                                                 : plat::Handle<plat::Texture2D>();
}

// The first index entry of a point; -1 when the index has none.
template <class Index>
int indexOf(const std::vector<Index>& index, int uid) {
  // When an id occurs twice, the earlier entry is used.
  for (size_t i = 0; i < index.size(); ++i)
    if (index[i].id == uid) return static_cast<int>(i);
  return -1;
}

// The record block at pos2: the own path and the linked ids; an empty path when the
// counts do not fit into the file.
struct Block {
  std::vector<float> lat, lon;
  std::vector<int> ids;
};
Block readBlock(BinaryReader& r, int64_t pos2) {
  Block b;
  if (!r.seek(pos2)) return b;
  const int32_t k = r.readInt32();
  // Each path point takes 8 bytes (two floats). The count is checked against the file before the
  // resize, so a damaged count cannot request a huge allocation.
  if (!r.ok() || k <= 0 || !r.expectItems(k, 8)) return b;
  b.lat.resize(static_cast<size_t>(k));
  b.lon.resize(static_cast<size_t>(k));
  for (int32_t j = 0; j < k; ++j) {
    b.lat[static_cast<size_t>(j)] = r.readFloat();
    b.lon[static_cast<size_t>(j)] = r.readFloat();
  }
  const uint16_t q = r.readUInt16();
  if (r.ok() && r.expectItems(q, 4)) {
    b.ids.resize(q);
    for (int& id : b.ids) id = r.readInt32();
  }
  // A read that failed anywhere in the block drops the path as well as the ids, so the caller
  // never sees half-filled lists.
  if (!r.ok()) b = {};
  return b;
}

void highlight(Marker& m) {
  auto* r = m.sceneObject().getComponent<plat::Renderer>();
  ma* app = ma::mApp.get();
  if (!r || !app) return;
  // Must be saved before the swap below, since restoreMaterial puts this material back on the
  // marker.
  intro::tempMaterial = r->sharedMaterial();
  if (app->HighlightMaterial) {
    // HighlightMaterial is shared, so it takes over the marker's own texture each time to keep the
    // marker's picture while highlighted.
    if (intro::tempMaterial) app->HighlightMaterial->setMainTexture(intro::tempMaterial->mainTexture());
    r->setSharedMaterial(app->HighlightMaterial);
  }
}

void setActive(plat::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
// The band is the marker's parent object; a marker without a parent gives null, which setActive
// ignores.
plat::SceneObject* bandOf(Marker& m) {
  plat::Transform* p = m.sceneObject().transform().parent();
  return p ? &p->sceneObject() : nullptr;
}

// Linked points: the band pass shows only the point and the points of its route.
void linkPoints(Marker& point, const std::vector<int>& ids) {
  Tilvar::Map* map = Tilvar::Map::instance.get();
  // Everything below the root is switched off first, then the root itself goes back on. Bands and
  // markers stay hidden until the steps below activate the ones that belong to this route.
  ma::SetActiveRecursively(ma::_slroot.get(), false);
  setActive(ma::_slroot.get(), true);
  for (int j = 0; j < ma::_slices && static_cast<size_t>(j) < ma::gr.size(); ++j)
    ma::gr[static_cast<size_t>(j)].on = false;
  routed.resize(ids.size());
  ma::lm.clear();
  point.routed = true;
  setActive(bandOf(point), true);
  for (size_t j = 0; j < ids.size(); ++j) {
    // The id is kept even when its marker is skipped below, so routed mirrors the record and can
    // be longer than ma::rou.
    routed[j] = ids[j];
    auto e = intro::Mhash2.find(ids[j]);
    if (e == intro::Mhash2.end() || e->second < 0 || static_cast<size_t>(e->second) >= intro::markers.size() ||
        !intro::markers[static_cast<size_t>(e->second)].enable)
      continue;
    // Two lookups are needed: Mhash2 leads to the point table entry, which must be enabled, and
    // Mhash leads to the live marker on the map.
    auto h = ma::Mhash.find(ids[j]);
    if (!map || h == ma::Mhash.end() || h->second < 0 || static_cast<size_t>(h->second) >= map->markers.size())
      continue;
    Marker* m = map->markers[static_cast<size_t>(h->second)].get();
    if (!m) continue;
    // Only appends, so the caller must have emptied ma::rou. The selected point itself joins
    // ma::lm after the loop but not ma::rou.
    ma::rou.push_back(plat::handleOf(m));
    ma::lm.push_back(plat::handleOf(m));
    setActive(bandOf(*m), true);
    m->sceneObject().setActive(true);
    m->on = m->routed = true;
    // getDistance2 leaves its result in ma::dist, so it has to be copied before the next call.
    getDistance2(*m);
    m->distance = ma::dist;
  }
  ma::lm.push_back(plat::handleOf(&point));
  getDistance2(point);
  point.distance = ma::dist;
  point.on = true;
  point.sceneObject().setActive(true);
  // Nearest first; the distances were set in the loop above.
  std::sort(ma::rou.begin(), ma::rou.end(), [](const auto& a, const auto& b) { return a->distance < b->distance; });
  // The line is switched on only while the location marker is active and the computed distance is
  // below 5000; otherwise this step leaves its state alone.
  if (map && map->IsLMActive() && map->locationMarker) {
    const auto& from = map->locationMarker->WGS84();
    const auto& to = point.WGS84();
    const float d = DistanceHelpers::CalcDistanceH(static_cast<float>(from[1]), static_cast<float>(from[0]),
                                                   static_cast<float>(to[1]), static_cast<float>(to[0]));
    if (d < 5000) setActive(ma::_line.get(), true);
  }
}

// The first step of both readers: the gallery pager, the texts and the own rating.
void resetTexts() {
  // Both readers call this, so texts set by the first do not survive the second. It leaves
  // h66..h71 and customCodes alone, because retrieveDescription still needs them.
  smFields::imgCount = 0;
  smFields::currentValue = 0;
  for (std::string* t : {&ma::hasDescription, &ma::hasMuseum, &ma::hasTicket, &ma::hasWeb, &ma::hasEmail, &ma::hasFax})
    t->clear();
  ma::hasTel.clear();
  // -1 means no own rating; retrieveDescription replaces it when one is stored.
  ma::hasVoted = -1;
}

// The fields a full read fills from the text part, as they are for a point without
// a record.
void clearTextFields() {
  // Does not touch ma::commentsCount, which retrieveCommonS has already set to 0 by the time this
  // runs.
  ma::booking.clear();
  ma::flickrCount = 0;
  ma::flickrImg.clear();
  ma::photoTitle.clear();
  ma::photoTitleWidth.clear();
  ma::attributes.clear();
  ma::customAttributes.clear();
  customCodes.clear();
  DBComments::comments2.clear();
}

void readPhotoCodes(const std::vector<std::string>& f, int n) {
  // The three lists share one length and index. Photo j sits in field j + 2, so the caller must
  // have checked that n + 2 fields exist.
  ma::flickrImg.assign(static_cast<size_t>(n), std::string());
  ma::photoTitle.assign(static_cast<size_t>(n), std::string());
  ma::photoTitleWidth.assign(static_cast<size_t>(n), 0.0f);
  for (int j = 0; j < n; ++j) {
    const std::vector<std::string> p = split(f[static_cast<size_t>(j) + 2], '^');
    ma::flickrImg[static_cast<size_t>(j)] = p[0];
    // A photo without a title keeps an empty title and width 0.
    if (p.size() > 1) {
      ma::photoTitle[static_cast<size_t>(j)] = p[1];
      ma::photoTitleWidth[static_cast<size_t>(j)] = ma::lbl2 ? ma::lbl2->calcSize(plat::GUIContent(p[1])).x : 0.0f;
    }
  }
}

// Photo 0 comes from the packs; the downloaded ones (codes 1..9) must all be in the
// point's photo folder, else the folder is emptied so that they are fetched again.
void checkPhotoCache(const Marker& m) {
  const std::string folder = photoFolder(m);
  std::error_code ec;
  // Caps the check at codes 1..9 however many photos the record lists.
  const int c = std::min(ma::flickrCount, 10);
  // A point with one code has nothing to download: it is full without a folder.
  const bool exists = !folder.empty() && std::filesystem::is_directory(folder, ec);
  int found = 0;
  if (exists && c >= 2)
    for (int j = 1; j < c; ++j) {
      const std::string file = photoFile(folder, ma::flickrImg[static_cast<size_t>(j)]);
      if (!file.empty() && std::filesystem::is_regular_file(file, ec)) ++found;
    }
  // With 4 codes, c is 4 and three files must be found. With 1 code, 0 == 0 counts as full; with
  // no codes, 0 == -1 does not.
  flickrFull = found == c - 1;
  if (exists && c >= 2 && !flickrFull) deleteDirContent(folder, true);
}

void readCodes(const std::string& field) {
  const std::vector<std::string> parts = split(field, ',');
  // Each slot takes the first position of its code and is filled only while negative, so
  // retrieveCommonS must have reset them all to -1 before.
  for (int code : kContactCodes) {
    int* slot = contactSlot(code);
    const std::string text = std::to_string(code);
    for (size_t i = 0; i < parts.size() && *slot < 0; ++i)
      if (parts[i] == text) *slot = static_cast<int>(i);
  }
  // The other codes are attribute ids; contact codes leave the list as whole items.
  std::vector<std::string> rest;
  // rest loses the contact codes, so this remembers where each remaining item stood in the full
  // list.
  std::vector<int> restPos;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!isContactCode(parts[i])) {
      rest.push_back(parts[i]);
      restPos.push_back(static_cast<int>(i));
    }
  std::vector<int> kept;
  const std::vector<int> ids = numbers(rest, &kept);
  const std::vector<int> fromIds = sortB(ids, ma::customAttributes);
  customCodes.clear();
  // Goes back through three lists to the original position. For "66,12,40" with 12 unknown to the
  // attribute table, restPos is {1, 2}, kept is {0, 1} and fromIds is {1}, so customCodes becomes
  // {2}.
  for (int k : fromIds) customCodes.push_back(restPos[static_cast<size_t>(kept[static_cast<size_t>(k)])]);
}

void readComments(const std::string& field) {
  const std::vector<std::string> pieces = split(field, '^');
  // Each comment ends with "^", so the piece after the last "^" is not a comment.
  // "7~Good~5~Ann^8~Ok~x^" gives 3 pieces and a count of 2, and an empty field gives 0.
  ma::commentsCount = static_cast<int>(pieces.size()) - 1;
  DBComments::comments2.clear();
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::vector<std::string> p = split(pieces[i], '~');
    DBComments::data d;
    if (!parseInt(p[0], d.id)) d.id = 0;
    if (p.size() > 1) {
      d.comment_text = trim(p[1]);
      replaceAll(d.comment_text, "<br>", "\n");
      replaceAll(d.comment_text, "&#39;", "'");
      replaceAll(d.comment_text, "&quot;", "\"");
      replaceAll(d.comment_text, "[n]", "\n");
    }
    // Missing or non-numeric stars become 0, and a missing or empty author becomes "-", so a short
    // comment is still listed.
    if (p.size() < 3 || !parseInt(p[2], d.stars)) d.stars = 0;
    d.author = p.size() > 3 && !p[3].empty() ? p[3] : "-";
    DBComments::comments2.push_back(std::move(d));
  }
  const plat::GUIStyle* style = skinLabel();
  for (auto& d : DBComments::comments2) {
    // Added before measuring, so that the stored height includes the extra line.
    d.comment_text += "\n";
    d.h = labelHeight(style, d.comment_text, ma::sw - 20);
  }
  // The last comment in the record is shown first.
  std::reverse(DBComments::comments2.begin(), DBComments::comments2.end());
}

// The text part of a point's record; false when the record is missing.
bool readTextPart(const Marker& m, const std::vector<std::string>& f) {
  ma::booking.clear();
  if (plat::utf8::length(f[0]) > 10 && f[0].find("http") != std::string::npos) ma::booking = f[0];
  int n = 0;
  // A count that is not a number, or more photos than fields, ends the read.
  if (f.size() < 2 || !parseInt(f[1], n) || n < 0 || static_cast<size_t>(n) + 2 > f.size()) {
    // ma::booking, set just above, is cleared here too, so a broken record leaves nothing of its
    // text part behind.
    clearTextFields();
    return false;
  }
  ma::flickrCount = n;
  readPhotoCodes(f, n);
  if (!m.custom) checkPhotoCache(m);
  // Fields missing at the end of a record read as empty, so a record may stop after its photos.
  auto field = [&](size_t k) -> std::string { return k < f.size() ? f[k] : std::string(); };
  const std::vector<std::string> att = split(field(static_cast<size_t>(n) + 2), ',');
  ma::attributes.clear();
  // ma::attributes holds indexes into intro::att, not the ids from the file.
  if (!att[0].empty()) sortB(numbers(att), ma::attributes);
  readCodes(field(static_cast<size_t>(n) + 3));
  if (!ma::attributes.empty() && !ma::customAttributes.empty()) {
    const auto& coded = ma::customAttributes;
    // An attribute that has its own text is listed only among the coded ones. Both lists hold
    // indexes into intro::att, so they can be compared directly.
    std::erase_if(ma::attributes, [&](int a) { return std::find(coded.begin(), coded.end(), a) != coded.end(); });
  }
  readComments(field(static_cast<size_t>(n) + 4));
  return true;
}

void readPointTable(const Marker& m) {
  // Another reason retrieveDescription must run after retrieveCommonS: a description loaded
  // earlier would be lost here.
  ma::hasDescription.clear();
  const intro::Markers* e = entryOf(m);
  if (!e) return;
  ma::hasStars = std::clamp(static_cast<int>(e->stars), 0, 5);
  ma::hasStarCount = e->starcount;
  ma::hasHeart = e->heart;
  ma::hasMyPoints = e->mypoints;
  if (e->sLinks.empty()) return;
  // Set for any link in the table, while only links of a known kind join sLink, so the flag can be
  // true with an empty list.
  ma::hasSocialLinks = true;
  for (const std::string& link : e->sLinks) {
    const std::string lower = plat::codec::toLower(link, "en");
    for (const LinkKind& k : kLinkKinds)
      if (lower.find(k.word) != std::string::npos) {
        // Appends only; retrieveCommonS clears both lists before each read.
        sLink.push_back(link);
        sLinkTex.push_back(interfaceIcon(k.icon));
        break;
      }
  }
}

}  // namespace

std::string utify(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // decode moves i past the bytes it consumed, which is why the loop has no step of its own.
  for (size_t i = 0; i < s.size();) plat::utf8::append(out, plat::utf8::decode(s, i));
  return out;
}

std::string repl5(std::string s) {
  // The longer patterns go first, since a shorter one would leave part of the indentation behind,
  // and the doubling comes last so that it sees only real breaks. "A\n  B\nC" becomes "AB\nC",
  // then "AB\n\nC", and finally gains its leading break.
  replaceAll(s, "\n\n  ", "");
  replaceAll(s, "\n\n ", "");
  replaceAll(s, "\n  ", "");
  replaceAll(s, "\n", "\n\n");
  // Texts shorter than five characters get no leading break. Longer ones end up with one at the
  // start, and a double break at the end shrinks to one.
  if (plat::utf8::length(s) >= 5) {
    if (s.starts_with("\n\n")) s.erase(0, 1);
    if (!s.starts_with("\n")) s.insert(0, "\n");
    if (s.ends_with("\n\n")) s.pop_back();
  }
  return s;
}

std::vector<int> sortB(const std::vector<int>& a, std::vector<int>& b) {
  // b is emptied before `a` is read, so the two must not be the same vector.
  b.clear();
  std::vector<int> from;
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < intro::att.size(); ++j)
      if (intro::att[j].id == a[i]) {
        // Follows the order of `a`, not of the table. With table ids 5, 9, 7 and a = {7, 8, 5}, b
        // becomes {2, 0} and the result is {0, 2}.
        b.push_back(static_cast<int>(j));
        from.push_back(static_cast<int>(i));
        break;
      }
  return from;
}

bool readTextRange(BinaryReader& r, int64_t pos, int64_t end, std::string& out) {
  out.clear();
  // The range is checked before any bytes are requested, so a bad index entry cannot cause an
  // oversized read; `out` is already empty on failure.
  if (!r.isOpen() || pos < 0 || end < pos || end > r.length() || !r.seek(pos)) return false;
  std::vector<uint8_t> bytes;
  if (!r.readBytes(bytes, end - pos)) return false;
  out = utify(std::string(bytes.begin(), bytes.end()));
  return true;
}

int64_t descriptionEnd(size_t i, int64_t fileLength) {
  // Relies on intro::sd being in file order, as a text has no stored length of its own.
  if (i + 1 < intro::sd.size()) return intro::sd[i + 1].pos;
  return intro::llpos != 0 ? intro::llpos : fileLength;
}

void fillImagesAndDescription(int bo, bool lite) {
  ma::multidropOn = false;
  Marker* m = ma::mak.get();
  if (!m) return;
  if (bo == 2 || bo == 3) {
    // Has to precede the description, which needs the code positions, and the photos, whose codes
    // come from the record.
    retrieveCommonS(lite);
    if (bo == 3 && !lite) retrieveDescription();
    retrievePhotos(bo);
    if (bo == 3)
      if (const intro::mObject* t = typeOf(m->type)) loadBim2(ma::bim, t->plt);
  } else if (bo == 0) {
    retrieveCommonS(lite);
    if (!lite) retrieveDescription();
    retrievePhotos(0);
  } else {
    // Loads photos only, working with the fields that an earlier read left.
    retrievePhotos(bo);
  }
}

void retrieveCommonS(bool lite) {
  Marker* m = ma::mak.get();
  flickrFull = false;
  resetTexts();
  ma::hasGuide = ma::hasSocialLinks = false;
  ma::commentsCount = 0;
  sLink.clear();
  sLinkTex.clear();
  // The flag stays while ma::rou still holds a linked route, so reloading a point of that route
  // does not drop it.
  if (m && ma::rou.empty()) m->routed = false;
  NativeDialogListener::messageBoxReturned.clear();
  ma::flickrFired = ma::flickrFired2 = false;
  h66 = h67 = h68 = h69 = h70 = h71 = -1;
  // Own pins have no record, so they leave here with just the resets above applied.
  if (!m || m->custom) return;

  const intro::Markers* e = entryOf(*m);
  ma::hasDistrict = e ? placeName(intro::_district, e->district) : "";
  ma::hasPrefecture = e ? placeName(intro::_prefecture, e->prefecture) : "";
  ma::hasProvince = e ? placeName(intro::_province, e->province) : "";

  // The record: no index entry, no open file or a range outside it gives none.
  const int i = e ? indexOf(intro::op, e->uid) : -1;
  BinaryReader* r = ma::msCbr.get();
  std::string text;
  bool found = i >= 0 && r &&
               readTextRange(*r, intro::op[static_cast<size_t>(i)].pos, intro::op[static_cast<size_t>(i)].pos2, text);
  // Cleared even when no record was found, so ids of an earlier point do not remain.
  routed.clear();
  // No path of an earlier point stays behind.
  lat.clear();
  lon.clear();
  if (found) {
    Block b = readBlock(*r, intro::op[static_cast<size_t>(i)].pos2);
    if (!b.lat.empty()) {
      const intro::mObject* t = typeOf(m->type);
      ma::hasGuide = t && t->isguide;
      lat = std::move(b.lat);
      lon = std::move(b.lon);
      // Runs only for a record with a path. Selecting a point without one leaves the current
      // linked route and its flags as they are.
      if (Tilvar::Map* map = Tilvar::Map::instance.get())
        for (const auto& h : map->markers)
          if (h) h->routed = false;
      for (const auto& h : ma::rou)
        if (h && !h->on) h->routed = false;
      // Emptied before linkPoints, which appends to it.
      ma::rou.clear();
      if (!b.ids.empty()) linkPoints(*m, b.ids);
    }
  }
  // A lite read skips this, so the photo, attribute and comment lists keep what the last full read
  // put there.
  if (!lite) {
    // A record with fewer fields than its photo count promises gives no photos,
    // attributes or comments; the point table's values below still describe it.
    if (!found || !readTextPart(*m, split(text, '|'))) clearTextFields();
  }
  // Runs for lite reads and missing records too, because stars, favourite and links come from the
  // point table and not from the file.
  readPointTable(*m);
}

void retrieveDescription() {
  Marker* m = ma::mak.get();
  resetTexts();
  if (!m) return;
  if (m->custom) {
    ma::hasHeart = false;
    ma::hasDescription = mg::getEntryDescription(m->id);
    oldCustomDescription = ma::hasDescription;
    // The presence of the key marks a favourite; its value is not read.
    ma::hasHeart = plat::Prefs::hasKey("f" + std::to_string(m->id));
    return;
  }
  const intro::Markers* e = entryOf(*m);
  // The file indexes are keyed by uid, so the marker's own uid serves when it has no table entry.
  const int uid = e ? e->uid : m->uid;
  if (plat::Prefs::hasKey("sta" + std::to_string(uid))) ma::hasVoted = plat::Prefs::getInt("sta" + std::to_string(uid));

  ma::customtext.clear();
  const int i = indexOf(intro::sd, uid);
  BinaryReader* r = ma::msDbr.get();
  std::string text;
  if (i < 0 || !r ||
      !readTextRange(*r, intro::sd[static_cast<size_t>(i)].pos,
                     std::min(descriptionEnd(static_cast<size_t>(i), r->length()), r->length()), text))
    return;
  std::string description = text;
  std::vector<std::string> texts;
  if (const size_t bar = text.find('|'); bar != std::string::npos) {
    description = text.substr(0, bar);
    const size_t second = text.find('|', bar + 1);
    // Takes the texts between the first and second "|"; anything after the second is ignored.
    texts = split(text.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1), '^');
  }
  auto textAt = [&](int k) -> std::string {
    // Gives "" when the description file holds fewer texts than the record has codes, so a short
    // text part does no harm to the fields below.
    return k >= 0 && static_cast<size_t>(k) < texts.size() ? texts[static_cast<size_t>(k)] : std::string();
  };
  // With codes "66,12,68" and the text "Nice|Old tools^Free^210, 211", h66 is 0 and h68 is 2. The
  // museum text becomes "Old tools", the telephones "210" and "211", and the attribute 12, if
  // known, gets "Free".
  if (h66 >= 0) ma::hasMuseum = textAt(h66);
  if (h67 >= 0) ma::hasEmail = trim(textAt(h67));
  if (h69 >= 0) ma::hasWeb = trim(textAt(h69));
  if (h70 >= 0) ma::hasTicket = trim(textAt(h70));
  if (h71 >= 0) ma::hasFax = trim(textAt(h71));
  if (h68 >= 0)
    for (const std::string& t : split(textAt(h68), ',')) ma::hasTel.push_back(trim(t));
  // Each coded attribute with the text of its own code.
  for (int pos : customCodes) ma::customtext.push_back(textAt(pos));
  ma::hasDescription = repl5(description);
  if (!ma::hasMuseum.empty()) {
    // Makes the museum text end with a line break: "a\nb" gains one, while "a\n" comes out
    // unchanged because the surplus break is removed.
    std::string rebuilt;
    for (const std::string& line : split(ma::hasMuseum, '\n')) rebuilt += line + "\n";
    if (ma::hasMuseum.ends_with('\n')) rebuilt.pop_back();
    ma::hasMuseum = rebuilt;
  }
}

void getMak(bool cms) {
  // An id other than -1 means ma::mak is already chosen, so the map hit is ignored. The id may be
  // cleared only after this test.
  if (intro::id == -1)
    if (plat::SceneObject* o = Tilvar::Input::MapInput::hitInfo1.sceneObject())
      ma::mak = plat::handleOf(o->getComponent<Marker>());
  if (cms) intro::id = -1;
  Marker* m = ma::mak.get();
  if (!m) return;
  // The old drawn path goes before the new record is loaded.
  if (m->isroute && !ma::routeActive) destroyRoute();
  getDistance(*m);
  fillImagesAndDescription(0, true);
  highlight(*m);
  // lat was refilled by the read above. A path of fewer than four points is not drawn.
  if (m->isroute && !ma::routeActive && lat.size() >= 4) {
    mg::customDrive = false;
    if (ma::dmak) ma::dmak->sceneObject().setActive(false);
    // makeOwnRoute is a callback that may be unset.
    if (ma::up.makeOwnRoute) ma::up.makeOwnRoute(true);
  }
}

void highLightMak() {
  Marker* m = ma::mak.get();
  if (!m || m->cd) return;
  // Sets the same state as a tap on the map, so that the selection counts as one.
  Tilvar::Input::MapInput::singleTap = true;
  Tilvar::Input::MapInput::tapped = m->sceneObject().name();
  getDistance(*m);
  // Unlike getMak, this is a full read with texts and photos.
  fillImagesAndDescription(0, false);
  // Skips the highlight if the selection changed during the load; otherwise tempMaterial would
  // hold the material of a marker that is no longer selected.
  if (ma::mak.get() == m) highlight(*m);
  ma::showTopLabel = true;
}

void restoreMaterial() {
  Marker* m = ma::mak.get();
  if (intro::tempMaterial && m && !m->cd)
    if (auto* r = m->sceneObject().getComponent<plat::Renderer>())
      if (r->sharedMaterial()) r->setSharedMaterial(intro::tempMaterial);
  // The saved material is kept while ma::nvmak is set, even after it has been put back.
  if (!ma::nvmak) intro::tempMaterial.reset();
}

void destroyRoute() {
  ma::gorgeActive = false;
  Tilvar::Map* map = Tilvar::Map::instance.get();
  if (map)
    for (const auto& h : map->markers)
      if (h) h->routed = false;
  if (map && ma::r) map->RemoveRoute(ma::r.get());
  // Handles at most the first five entries. They are reset but stay in the vector, so its size
  // does not change and a second call finds nothing to destroy.
  for (size_t i = 0; i < 5 && i < intro::gp.size(); ++i) {
    if (intro::gp[i]) plat::World::destroy(intro::gp[i].get());
    intro::gp[i].reset();
  }
}

bool hasInfo2(int i1, int i2) {
  if (i1 == 0 && i2 == 0) return false;
  // i1 wins when positive: (3, 7) looks up 3 and (0, 7) looks up 7.
  const int key = i1 > 0 ? i1 : i2;
  return std::any_of(intro::category.begin(), intro::category.end(),
                     [&](const intro::Category& c) { return c.id == key && plat::utf8::length(c.description) > 1; });
}

bool hasInfo(int i1, int i2) {
  // Tested first, so giName, giDesc, giH and the scroll position stay untouched when the answer is
  // false.
  if (!hasInfo2(i1, i2)) return false;
  const int key = i1 > 0 ? i1 : i2;
  for (const intro::Category& c : intro::category) {
    if (c.id != key || plat::utf8::length(c.description) <= 1) continue;
    giName = c.name;
    giDesc = c.description;
    // Doubled before the height is measured, so giH fits the text as it is shown.
    replaceAll(giDesc, "\n", "\n\n");
    giH = labelHeight(ma::label, giDesc, ma::sw - ma::btspc2) + ma::bw + ma::windowRect.y;
    smFields::scrollPosition.y = 0;
    break;
  }
  return true;
}

float calcComments() {
  const plat::GUIStyle* style = skinLabel();
  float total = 0;
  for (auto& d : DBComments::comments) {
    // Changes the stored text, so run this once per loaded list; another call would add a further
    // break and increase the height.
    d.comment_text += "\n";
    d.h = labelHeight(style, d.comment_text, ma::sw - 20);
    total += ma::bt_spc + ma::bw + d.h;
  }
  return total;
}

}  // namespace mh
