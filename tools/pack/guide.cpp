/*
 * Turns the parsed extract into a Guide, working from the region inwards: the region's box decides
 * which places and objects count, the sorted places give the name lists and town boxes, and the
 * classified objects become points. For each point the add functions read the tags and fill the
 * record fields, passing texts through clean so that record separators stay unambiguous. The set
 * of used uids and the comment counter are shared by all points, so a sort fixes the processing
 * order. Ranks come before photo counts and featured marks, which derive from them. The route
 * region comes last because it needs the town boxes.
 */
#include "tools/pack/guide.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "platform/codec/numtext.h"
#include "tools/common/numtext.h"
#include "tools/common/rng.h"
#include "tools/common/text.h"

using tvtools::parseInt;
using tvtools::replaceAll;

namespace tvpack {

namespace {

// Indexed by the language index of Text4, so the order must match Text4::at.
const char* const kLangTag[4] = {"el", "en", "ru", "fr"};

// Strips only spaces and tabs. An all-blank text ends with b equal to e and gives an empty string.
std::string trim(std::string s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A one-line text free of the characters that separate record fields.
std::string clean(const std::string& s) {
  std::string out;
  // The loop variable must be unsigned: where char is signed, the bytes of Greek or Russian UTF-8
  // letters are negative, would pass the test for control characters below 0x20 and would turn
  // into spaces.
  for (unsigned char c : s) {
    if (c == '|') out += '/';
    else if (c == '^' || c == '~') out += ' ';
    else if (c < 0x20) out += ' ';
    else out += static_cast<char>(c);
  }
  // Trimming comes after the replacements so that separators and control characters at either end,
  // now spaces, go too. For example "^A|B" gives "A/B".
  return trim(out);
}

// The same for a text of several lines.
std::string cleanLines(const std::string& s) {
  std::string out;
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line)) {
    // A carriage return left by getline becomes a space here and is trimmed, so texts with either
    // kind of line ending give the same result. Lines that end up blank are dropped.
    line = clean(line);
    if (line.empty()) continue;
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

// Parts are trimmed and blank ones dropped, so "a; ;b" gives "a" and "b", and an empty text gives
// an empty list.
std::vector<std::string> splitList(const std::string& s, char sep = ';') {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string part;
  while (std::getline(ss, part, sep)) {
    part = trim(part);
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

// Changes ASCII letters only. Bytes of multi-byte UTF-8 characters lie outside A to Z and pass
// through unchanged.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Each language takes its own name tag, else the default, which is the first filled one of name,
// name:en and brand. An object with only name:ru therefore has a Russian name and three empty
// ones, and buildGuide, which tests the English name, leaves it out.
Text4 namesOf(const Tags& t) {
  std::string def = t.value("name");
  if (def.empty()) def = t.value("name:en");
  if (def.empty()) def = t.value("brand");
  Text4 n;
  for (int l = 0; l < 4; ++l) {
    std::string v = t.value(std::string("name:") + kLangTag[l]);
    n.at(l) = clean(v.empty() ? def : v);
  }
  return n;
}

// Values of a few keys in the four languages; unknown values keep their tag text.
const std::map<std::string, Text4>& valueWords() {
  // Keys are raw tag values and are matched exactly, so they are lower case and keep their
  // underscores. The map is built on the first call and then shared.
  static const std::map<std::string, Text4> w = {
      {"greek", {"Ελληνική", "Greek", "Греческая", "Grecque"}},
      {"regional", {"Τοπική", "Regional", "Местная", "Régionale"}},
      {"local", {"Τοπική", "Local", "Местная", "Locale"}},
      {"mediterranean", {"Μεσογειακή", "Mediterranean", "Средиземноморская", "Méditerranéenne"}},
      {"seafood", {"Θαλασσινά", "Seafood", "Морепродукты", "Fruits de mer"}},
      {"fish", {"Ψάρι", "Fish", "Рыба", "Poisson"}},
      {"pizza", {"Πίτσα", "Pizza", "Пицца", "Pizza"}},
      {"italian", {"Ιταλική", "Italian", "Итальянская", "Italienne"}},
      {"french", {"Γαλλική", "French", "Французская", "Française"}},
      {"international", {"Διεθνής", "International", "Интернациональная", "Internationale"}},
      {"burger", {"Μπέργκερ", "Burgers", "Бургеры", "Burgers"}},
      {"souvlaki", {"Σουβλάκι", "Souvlaki", "Сувлаки", "Souvlaki"}},
      {"coffee_shop", {"Καφές", "Coffee", "Кофе", "Café"}},
      {"ice_cream", {"Παγωτό", "Ice cream", "Мороженое", "Glaces"}},
      {"sushi", {"Σούσι", "Sushi", "Суши", "Sushi"}},
      {"asian", {"Ασιατική", "Asian", "Азиатская", "Asiatique"}},
      {"greek_orthodox", {"Ελληνορθόδοξο", "Greek Orthodox", "Греческое православие", "Orthodoxe grec"}},
      {"orthodox", {"Ορθόδοξο", "Orthodox", "Православие", "Orthodoxe"}},
      {"catholic", {"Καθολικό", "Catholic", "Католицизм", "Catholique"}},
      {"roman_catholic", {"Ρωμαιοκαθολικό", "Roman Catholic", "Католицизм", "Catholique romain"}},
      {"anglican", {"Αγγλικανικό", "Anglican", "Англиканство", "Anglican"}},
      {"protestant", {"Προτεσταντικό", "Protestant", "Протестантизм", "Protestant"}},
      {"christian", {"Χριστιανικό", "Christian", "Христианство", "Chrétien"}},
      {"sand", {"Άμμος", "Sand", "Песок", "Sable"}},
      {"pebbles", {"Βότσαλο", "Pebbles", "Галька", "Galets"}},
      {"pebblestone", {"Βότσαλο", "Pebbles", "Галька", "Galets"}},
      {"fine_gravel", {"Ψιλό χαλίκι", "Fine gravel", "Мелкий гравий", "Gravier fin"}},
      {"gravel", {"Χαλίκι", "Gravel", "Гравий", "Gravier"}},
      {"rock", {"Βράχια", "Rocks", "Скалы", "Rochers"}},
      {"concrete", {"Τσιμέντο", "Concrete", "Бетон", "Béton"}},
      {"archaeological", {"Αρχαιολογική συλλογή", "Archaeology", "Археология", "Archéologie"}},
      {"folk", {"Λαογραφική συλλογή", "Folk life", "Народный быт", "Arts et traditions populaires"}},
      {"maritime", {"Ναυτική ιστορία", "Maritime history", "Морская история", "Histoire maritime"}},
      {"history", {"Ιστορία", "History", "История", "Histoire"}},
      {"art", {"Τέχνη", "Art", "Искусство", "Art"}},
      {"science", {"Επιστήμη", "Science", "Наука", "Science"}},
      {"yes", {"Ναι", "Yes", "Да", "Oui"}},
  };
  return w;
}

// Translates a semicolon list into comma lists, one per language: "greek;seafood" gives "Greek,
// Seafood" in English. A value not in the dictionary appears in all four with underscores as
// spaces, so "fish_and_chips" reads "fish and chips".
Text4 wordsFor(const std::string& tagValue) {
  Text4 out;
  const auto& dict = valueWords();
  for (const std::string& v : splitList(tagValue)) {
    auto it = dict.find(v);
    for (int l = 0; l < 4; ++l) {
      if (!out.at(l).empty()) out.at(l) += ", ";
      out.at(l) += it != dict.end() ? it->second.at(l) : clean(replaceAll(v, "_", " "));
    }
  }
  return out;
}

Text4 same(const std::string& v) { return {v, v, v, v}; }

// The order of the keys is their priority: the first one with a value decides, whatever the value
// is, and the later ones are not looked at. Returns null when none is set.
const std::string* firstOf(const Tags& t, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (const std::string* v = t.get(k)) return v;
  return nullptr;
}

// The comparison is exact, and a missing tag counts as no. Values with a condition, such as
// "leashed" for dogs, count only when the caller lists them in more.
bool yesLike(const std::string* v, std::initializer_list<const char*> more = {}) {
  if (!v) return false;
  if (*v == "yes" || *v == "designated") return true;
  for (const char* m : more)
    if (*v == m) return true;
  return false;
}

// The numbers are attribute ids, which recordText writes out as they stand. A tag that does not
// hold adds nothing, so a missing tag and an explicit "no" look the same in the record.
void addFlags(Point& p, const Tags& t) {
  auto flag = [&p](bool on, int id) {
    if (on) p.flags.push_back(id);
  };
  flag(yesLike(t.get("wheelchair")), 1);
  flag(yesLike(t.get("internet_access"), {"wlan", "wifi"}), 2);
  // Any parking value but "no" counts, as the tag usually names a kind of parking. A point that is
  // itself a car park does not get the flag.
  flag(t.has("parking") && !t.is("parking", "no") && !t.is("amenity", "parking"), 3);
  flag(yesLike(t.get("outdoor_seating")), 4);
  flag(yesLike(t.get("air_conditioning")), 5);
  flag(yesLike(t.get("takeaway"), {"only"}), 6);
  flag(yesLike(t.get("delivery")), 7);
  flag(yesLike(t.get("swimming_pool")), 8);
  flag(yesLike(t.get("dog"), {"leashed"}) || yesLike(t.get("pets")), 9);
  // Only the first of the three keys that is set decides; an explicit "no" there is not overruled
  // by a later key.
  flag(yesLike(firstOf(t, {"payment:cards", "payment:credit_cards", "payment:debit_cards"})), 10);
  flag(yesLike(t.get("toilets")), 11);
  flag(yesLike(t.get("drinking_water")), 12);
  flag(yesLike(t.get("lifeguard")), 13);
  flag(t.is("leisure", "beach_resort"), 14);
  flag(yesLike(t.get("shower")), 15);
  flag(yesLike(t.get("kids_area")), 16);
  flag(t.is("fee", "no"), 17);
  flag(t.is("smoking", "no") || t.is("smoking", "outside"), 18);
  flag(yesLike(t.get("diet:vegetarian"), {"only"}), 19);
}

// Fills codes and codeTexts in step, one text per code. The pairing is by position alone:
// recordText writes the codes and markerSD writes the texts in the same order, so nothing may be
// added to one list without the other. It reads p.type, which must be set before the call.
void addCodes(Point& p, const Tags& t) {
  auto code = [&p](int id, const Text4& text) {
    // A code is left out only when all four texts are empty; a text in a single language is enough
    // to keep it.
    bool any = false;
    for (int l = 0; l < 4; ++l) any = any || !text.at(l).empty();
    if (!any) return;
    Text4 c;
    for (int l = 0; l < 4; ++l) c.at(l) = clean(text.at(l));
    p.codes.push_back(id);
    p.codeTexts.push_back(c);
  };
  if (const std::string* v = t.get("opening_hours")) code(30, same(*v));
  if (const std::string* v = t.get("cuisine")) code(31, wordsFor(*v));
  const std::string* charge = t.get("charge");
  // The general "paid entry" text stands in only when no price is given. With a charge tag, the
  // price itself is added below as code 70.
  if (!charge && t.is("fee", "yes")) code(32, {"Με εισιτήριο", "Paid entry", "Вход платный", "Entrée payante"});
  {
    std::string street = t.value("addr:street");
    // A house number counts only together with a street. Street "Main", number 5 and city "X" give
    // "Main 5, X", while a city alone gives just "X".
    if (!street.empty() && t.has("addr:housenumber")) street += " " + t.value("addr:housenumber");
    std::string city = t.value("addr:city");
    if (!city.empty()) street += street.empty() ? city : ", " + city;
    if (!street.empty()) code(33, same(street));
  }
  if (const std::string* v = t.get("rooms")) code(34, same(*v));
  if (const std::string* v = t.get("ele")) {
    // A height that does not parse as a number adds no code. Otherwise it is rounded to whole
    // metres, so "12.6" becomes "13 m", with the unit in the letters of each language.
    if (const auto e = plat::codec::parseDouble(*v)) {
      const std::string m = std::to_string(static_cast<long>(std::lround(*e)));
      code(35, {m + " μ", m + " m", m + " м", m + " m"});
    }
  }
  if (const std::string* v = t.get("operator")) code(36, same(*v));
  if (const std::string* v = t.get("start_date")) code(37, same(*v));
  if (const std::string* v = firstOf(t, {"denomination", "religion"})) code(38, wordsFor(*v));
  // The surface tag is also common on roads, squares and sports grounds, so it is taken only for
  // type 30 and for objects tagged as a beach.
  if (const std::string* v = t.get("surface"); v && (p.type == 30 || t.is("natural", "beach"))) code(39, wordsFor(*v));
  if (const std::string* v = t.get("capacity")) code(40, same(*v));
  // Contact fields, after every coded attribute.
  if (p.type == 10) {
    if (const std::string* v = t.get("museum")) code(66, wordsFor(*v));
  }
  if (const std::string* v = firstOf(t, {"email", "contact:email"})) code(67, same(*v));
  {
    // Numbers are gathered from all three keys and kept once each, in order of first appearance.
    // With "1;2" under phone and "2" under contact:phone the result is "1, 2". Only exactly equal
    // spellings count as duplicates.
    std::vector<std::string> phones;
    for (const char* k : {"phone", "contact:phone", "contact:mobile"})
      if (const std::string* v = t.get(k))
        for (const std::string& n : splitList(*v))
          if (std::find(phones.begin(), phones.end(), n) == phones.end()) phones.push_back(n);
    std::string joined;
    // Commas inside a number become spaces because the comma is what separates the numbers in the
    // joined text.
    for (const std::string& n : phones) joined += (joined.empty() ? "" : ", ") + clean(replaceAll(n, ",", " "));
    if (!joined.empty()) code(68, same(joined));
  }
  if (const std::string* v = firstOf(t, {"website", "contact:website", "url"})) code(69, same(*v));
  if (charge)
    code(70, {"Εισιτήρια: " + *charge, "Tickets: " + *charge, "Билеты: " + *charge, "Billets : " + *charge});
  if (const std::string* v = firstOf(t, {"fax", "contact:fax"})) code(71, same(*v));
}

// Adds at most one link per network, preferring the contact: key over the plain one.
void addSocial(Point& p, const Tags& t) {
  struct Kind {
    const char* keys[2];
    const char* base;
  };
  const Kind kinds[] = {{{"contact:facebook", "facebook"}, "https://www.facebook.com/"},
                        {{"contact:instagram", "instagram"}, "https://www.instagram.com/"},
                        {{"contact:tripadvisor", "tripadvisor"}, nullptr}};
  for (const Kind& k : kinds) {
    const std::string* v = t.get(k.keys[0]);
    if (!v) v = t.get(k.keys[1]);
    if (!v || v->empty()) continue;
    std::string url = clean(*v);
    // A value without a scheme is taken for an account name and put behind the network's base
    // address. The third kind has no base, so only a full address is accepted for it.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      if (!k.base) continue;
      url = k.base + url;
    }
    if (lower(url).find("google") != std::string::npos) continue;
    p.socialLinks.push_back(url);
  }
}

// Reads comments from numbered tags of the form "stars;author;text". Only the first two semicolons
// split, so "4;guest;Nice; quiet" has the text "Nice; quiet". An entry with fewer than two
// semicolons, with stars outside 1 to 5 or with no text is skipped.
void addComments(Point& p, const Tags& t, int& nextId) {
  for (int i = 1; i <= 20; ++i) {
    const std::string* v = t.get("tarvolen:comment:" + std::to_string(i));
    // Gaps in the numbering are allowed: the loop goes on to the next number instead of stopping.
    if (!v) continue;
    const size_t a = v->find(';');
    const size_t b = a == std::string::npos ? a : v->find(';', a + 1);
    if (b == std::string::npos) continue;
    long long stars = 0;
    if (!parseInt(trim(v->substr(0, a)), stars) || stars < 1 || stars > 5) continue;
    Comment c;
    // The counter belongs to the caller and runs on across points, which keeps ids unique in the
    // whole guide. An entry dropped below for its empty text still uses up its id, so ids may have
    // gaps.
    c.id = nextId++;
    c.stars = static_cast<int>(stars);
    c.author = clean(v->substr(a + 1, b - a - 1));
    c.text = clean(v->substr(b + 1));
    if (!c.text.empty()) p.comments.push_back(c);
  }
}

// A named place in the region, with its own copies of names and tags. buildGuide fills it by
// position in a braced list, so the order of the members must match that list.
struct PlaceRef {
  Text4 names;
  double lat, lon;
  std::string kind;
  long long population = 0;
  std::optional<tvtools::Box> area;
  int64_t id = 0;
  char osmKind = 'n';
  Tags tags;
};

// Smaller numbers are more important places. Any other kind, such as an island, gets 99, which
// sorts it last and keeps it out of the settlements.
int placeOrder(const std::string& kind) {
  static const char* const order[] = {"city", "town", "village", "suburb", "quarter", "hamlet", "neighbourhood"};
  for (int i = 0; i < 7; ++i)
    if (kind == order[i]) return i;
  return 99;
}

// Nearest place of the list to a point, or -1 when the list is empty.
int nearest(const std::vector<PlaceRef>& list, double lat, double lon) {
  int best = -1;
  double bd = 1e300;
  for (size_t i = 0; i < list.size(); ++i) {
    const double d = tvtools::distanceMetres(lat, lon, list[i].lat, list[i].lon);
    // The strict comparison keeps the earlier entry on a tie, which in the sorted lists is the
    // more important place.
    if (d < bd) {
      bd = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Derives a point's number from its kind and id alone, so it stays the same when other objects
// come or go, unless two objects collide.
int32_t uidFor(char kind, int64_t id, std::set<int32_t>& used) {
  uint64_t h = tvtools::stableHash(std::string(1, kind) + std::to_string(id));
  // The result has nine digits, from 100000000 to 999999999, and fits an int32_t. If it is taken,
  // the next free number is used, wrapping from the top to the bottom of the range, so on a
  // collision the object handled first keeps its number.
  int32_t uid = static_cast<int32_t>(100000000 + h % 900000000ull);
  while (!used.insert(uid).second) uid = uid >= 999999999 ? 100000000 : uid + 1;
  return uid;
}

}  // namespace

// For uid 123456789 and k 0 the code is "1-123456789-0!b".
std::string photoCode(int32_t uid, int k) {
  return "1-" + std::to_string(uid) + "-" + std::to_string(k) + "!b";
}

Guide buildGuide(const OsmData& osm, const std::string& sourceName) {
  Guide g;
  // The covered region: the extract's bounds, else the coastline's box, else the data.
  if (osm.headerBounds && !osm.headerBounds->empty()) g.region = *osm.headerBounds;
  else if (!osm.coastBox.empty()) {
    g.region = osm.coastBox;
    // The margin is a tenth of the longer side and is added on all four sides: a box of 0.4 by 0.6
    // degrees grows by 0.06 degrees each way.
    const double m = 0.1 * std::max(g.region.north - g.region.south, g.region.east - g.region.west);
    g.region.extend(g.region.south - m, g.region.west - m);
    g.region.extend(g.region.north + m, g.region.east + m);
  } else g.region = osm.dataBox;

  // Places inside the region.
  std::vector<PlaceRef> places;
  for (const OsmObject& o : osm.places) {
    if (!g.region.contains(o.lat, o.lon)) continue;
    PlaceRef r{namesOf(o.tags), o.lat, o.lon, o.tags.value("place"), 0, o.area, o.id, o.kind, o.tags};
    long long pop = 0;
    // A population that is missing or not a plain number stays 0, which sorts the place after the
    // counted ones of its kind.
    if (parseInt(o.tags.value("population"), pop)) r.population = pop;
    if (r.names.en.empty()) continue;
    places.push_back(std::move(r));
  }
  // The order matters to all that follows: the region's name takes the first city or town, and the
  // limited lists of settlements, town boxes and town guides keep their first entries. Within a
  // kind the more populous place comes first, then the name and the id settle ties.
  std::sort(places.begin(), places.end(), [](const PlaceRef& a, const PlaceRef& b) {
    const int oa = placeOrder(a.kind), ob = placeOrder(b.kind);
    if (oa != ob) return oa < ob;
    if (a.population != b.population) return a.population > b.population;
    if (a.names.en != b.names.en) return a.names.en < b.names.en;
    return a.id < b.id;
  });

  // The region's name: an island's, else the biggest city's or town's, else the file's.
  g.regionName = same(sourceName);
  {
    // Islands are looked up in the extract's own order, and the first named one in the region wins
    // over every city and town.
    bool named = false;
    for (const OsmObject& o : osm.places)
      if (o.tags.is("place", "island") && g.region.contains(o.lat, o.lon) && !namesOf(o.tags).en.empty()) {
        g.regionName = namesOf(o.tags);
        named = true;
        break;
      }
    for (const PlaceRef& p : places)
      if (!named && (p.kind == "city" || p.kind == "town")) {
        g.regionName = p.names;
        named = true;
      }
  }

  std::vector<PlaceRef> settlements, municipalities;
  for (const PlaceRef& p : places) {
    // The limit of 255 keeps every index into these lists within the single byte that the point
    // table gives it.
    if (placeOrder(p.kind) < 99 && settlements.size() < 255) settlements.push_back(p);
    if ((p.kind == "city" || p.kind == "town") && municipalities.size() < 255) municipalities.push_back(p);
  }
  for (const PlaceRef& p : settlements) g.districts.push_back(p.names);
  for (const PlaceRef& p : municipalities) g.prefectures.push_back(p.names);
  // The name lists are never left empty, because a point without a nearest place falls back to
  // index 0 and that entry must exist.
  if (g.districts.empty()) g.districts.push_back(g.regionName);
  if (g.prefectures.empty()) g.prefectures.push_back(g.regionName);
  g.provinces.push_back(g.regionName);

  // Town boxes: around every city and town, at most eight, inside the region.
  for (const PlaceRef& p : municipalities) {
    if (g.towns.size() >= 8) break;
    tvtools::Box b = p.area ? *p.area : tvtools::boxAround(p.lat, p.lon, p.kind == "city" ? 1500 : 1000);
    // The box is cut to the region. One that lies wholly outside comes out empty and is not added.
    b.west = std::max(b.west, g.region.west);
    b.east = std::min(b.east, g.region.east);
    b.south = std::max(b.south, g.region.south);
    b.north = std::min(b.north, g.region.north);
    if (!b.empty()) g.towns.push_back({p.names, b});
  }

  // Points of interest: every classified object with a name, plus the settlements.
  std::set<int32_t> usedUids;
  // obj points into the lists of osm and owns nothing, so osm must stay unchanged while the
  // sources are in use.
  struct Source {
    const OsmObject* obj;
    int type;
    std::vector<int> extra;
  };
  std::vector<Source> sources;
  for (const OsmObject& o : osm.candidates) {
    if (!g.region.contains(o.lat, o.lon)) continue;
    Classification c = classify(o.tags);
    if (c.type) sources.push_back({&o, c.type, c.extra});
  }
  for (const OsmObject& o : osm.places) {
    const std::string k = o.tags.value("place");
    if ((k == "city" || k == "town" || k == "village") && g.region.contains(o.lat, o.lon))
      sources.push_back({&o, kPlaceType, {}});
  }
  // Uid collisions and comment ids are settled first come, first served. Sorting by kind and id
  // makes both independent of the order in which the extract lists its objects.
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
    if (a.obj->kind != b.obj->kind) return a.obj->kind < b.obj->kind;
    return a.obj->id < b.obj->id;
  });

  int nextComment = 1;
  for (const Source& s : sources) {
    const Tags& t = s.obj->tags;
    Point p;
    p.osmKind = s.obj->kind;
    p.osmId = s.obj->id;
    // The uid is taken before the name check below, so a nameless object still occupies its
    // number.
    p.uid = uidFor(p.osmKind, p.osmId, usedUids);
    p.type = s.type;
    p.extraTypes = s.extra;
    p.lat = static_cast<float>(s.obj->lat);
    p.lon = static_cast<float>(s.obj->lon);
    p.names = namesOf(t);
    p.defaultName = clean(t.value("name").empty() ? p.names.en : t.value("name"));
    if (p.names.en.empty()) continue;
    // Every type that gets here needs its row in markerTypes(), as the row supplies the ratings
    // switch, the base rank and the singular name used below.
    const MarkerType* mt = markerType(p.type);
    p.ratings = mt->ratings;
    p.tags = t;

    // Rank: the type's base, raised by what the tags say about the place.
    int rank = mt->baseRank;
    if (t.has("wikipedia") || t.has("wikidata")) rank += 15;
    if (t.has("heritage")) rank += 8;
    if (t.has("website") || t.has("contact:website")) rank += 3;
    if (t.has("opening_hours")) rank += 2;
    long long v = 0;
    // Three stars are neutral for type 50: five add 6 and two take away 3.
    if (p.type == 50 && parseInt(t.value("stars"), v)) rank += static_cast<int>((v - 3) * 3);
    if (parseInt(t.value("tarvolen:rating"), v) && v >= 1 && v <= 5) {
      p.stars = static_cast<int>(v);
      long long n = 0;
      // A missing, unreadable or non-positive count becomes 1, as there is a rating. The upper
      // limit is what the table's 16-bit field can hold.
      p.starCount = parseInt(t.value("tarvolen:rating_count"), n) && n > 0 ? static_cast<int>(std::min(n, 65535ll)) : 1;
      // A rating moves the rank only once three people have given one: five stars add 8, one star
      // takes away 8.
      if (p.starCount >= 3) rank += static_cast<int>((v - 3) * 4);
    }
    if (p.type == kPlaceType) {
      const std::string k = t.value("place");
      // For places this replaces the rank gathered so far, tag bonuses included. A town of 12000
      // people gets 80 plus 4 for the order of magnitude of its population.
      rank = k == "city" ? 88 : k == "town" ? 80 : 52;
      if (parseInt(t.value("population"), v) && v > 0) rank += std::min(8, static_cast<int>(std::log10(static_cast<double>(v))));
    }
    // Adds 0 to 6 from the uid, which spreads points of equal rank in a way that is the same on
    // every run. The clamp then keeps the rank in two digits, which the point table relies on to
    // mark featured points.
    rank += static_cast<int>(static_cast<uint32_t>(p.uid) % 7);
    p.rank = std::clamp(rank, 0, 99);
    p.importance = p.rank >= 85 ? 1 : p.rank >= 72 ? 2 : p.rank >= 60 ? 3 : p.rank >= 48 ? 4 : p.rank >= 36 ? 5 : p.rank >= 24 ? 6 : 7;

    // Photos: more for the better-known points.
    p.packPhotos = !p.ratings ? 1 : p.rank >= 70 ? 3 : p.rank >= 45 ? 2 : 1;
    p.onlinePhotos = !p.ratings ? 0 : p.rank >= 60 ? 2 : p.rank >= 40 ? 1 : 0;

    // Place names.
    p.district = std::max(0, nearest(settlements, s.obj->lat, s.obj->lon));
    p.prefecture = std::max(0, nearest(municipalities, s.obj->lat, s.obj->lon));
    p.province = 0;

    // Record fields.
    if (const std::string* w = firstOf(t, {"website", "contact:website", "url"}))
      if (w->size() > 10 && w->find("http") != std::string::npos) p.link = clean(*w);
    addFlags(p, t);
    addCodes(p, t);
    addSocial(p, t);
    addComments(p, t, nextComment);
    // Guide pages exist only for these types and only with a link, which stands in for each
    // language that has no page of its own.
    if ((p.type == 10 || p.type == 14 || p.type == 15 || p.type == 19) && !p.link.empty()) {
      p.hasGuidePages = true;
      for (int l = 0; l < 4; ++l) {
        const std::string* w = t.get(std::string("website:") + kLangTag[l]);
        p.guidePages.at(l) = w ? clean(*w) : p.link;
      }
    }

    // Description: the kind and place, a line from the tags, the extract's own text.
    const Text4& place = p.type == kPlaceType ? g.regionName
                         : settlements.empty() ? g.regionName
                                               : settlements[p.district].names;
    // The place named is the nearest settlement, except for a town or village, which would often
    // be its own nearest settlement and so names the region instead.
    static const char* const where[4] = {"{k} στην περιοχή {p}.", "{k} in {p}.", "{k} в районе {p}.", "{k} à {p}."};
    for (int l = 0; l < 4; ++l) {
      std::string d = replaceAll(replaceAll(where[l], "{k}", mt->singular.at(l)), "{p}", place.at(l));
      if (p.type == 50 && parseInt(t.value("stars"), v) && v >= 1 && v <= 7) {
        static const char* const cat[4] = {" Κατηγορία: ", " Category: ", " Категория: ", " Catégorie : "};
        d += cat[l] + std::to_string(v) + "★.";
      }
      if (p.type == kPlaceType && parseInt(t.value("population"), v) && v > 0) {
        static const char* const pop[4] = {" Πληθυσμός: ", " Population: ", " Население: ", " Population : "};
        d += pop[l] + std::to_string(v) + ".";
      }
      std::string own = t.value(std::string("description:") + kLangTag[l]);
      if (own.empty()) own = t.value("description");
      // clean turns line breaks in the extract's text into spaces, so that text stays one line
      // under the generated one.
      if (!own.empty()) d += "\n" + clean(own);
      p.description.at(l) = cleanLines(d);
    }
    g.points.push_back(std::move(p));
  }
  // This sort must come before the featured marks, which are set through positions in the list,
  // and it also decides which photo pack each point goes to.
  std::sort(g.points.begin(), g.points.end(), [](const Point& a, const Point& b) { return a.uid < b.uid; });

  // The three best-ranked points are featured.
  std::vector<size_t> order(g.points.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort is stable, so points of equal rank stay in uid order and the same three are featured
  // on every run.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return g.points[a].rank > g.points[b].rank; });
  for (size_t i = 0; i < order.size() && i < 3; ++i) g.points[order[i]].featured = true;

  // Town guides: the settlements that are towns or villages, at most twenty.
  for (const PlaceRef& p : places) {
    // places is sorted by importance, so when the limit bites, the smallest villages are the ones
    // left out.
    if (g.townGuides.size() >= 20) break;
    if (p.kind == "city" || p.kind == "town" || p.kind == "village") g.townGuides.push_back({p.names, p.lat, p.lon});
  }
  addWalks(g);
  g.routing = findRouteRegion(osm, g.towns);
  return g;
}

}  // namespace tvpack
