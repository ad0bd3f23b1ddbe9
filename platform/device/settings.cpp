/*
 * Fills registered value structs from an XML settings text and prints their keys with defaults.
 * Each group lists its keys as a name, a kind and an untyped pointer, and a switch on the kind
 * picks the cast for reading or printing. parse() aims those pointers at copies of the live
 * structs, lets Parser check and store one attribute or element at a time, and commits the copies
 * at the end. Groups have to be registered before a text is parsed, because an unregistered group
 * name is an error.
 */
#include "platform/device/settings.h"

#include "platform/codec/numtext.h"
#include "platform/device/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include <pugixml.hpp>

namespace plat {

namespace {

using Kind = SettingKind;

// The pointers lead into `dev`, so the list is valid only as long as that struct. Each kind must
// match its member's type, since the later casts are unchecked: `heading` is a float, and
// Kind::Double would write eight bytes over its four.
std::vector<SettingField> deviceFields(Settings::Device& dev) {
  return {
      {"platform", Kind::String, &dev.platform, {"android", "iphone", "linux"}},
      {"language", Kind::String, &dev.language},
      {"translatorInstalled", Kind::Bool, &dev.translatorInstalled},
      {"reachability", Kind::String, &dev.reachability, {"none", "mobile", "lan"}},
      {"locationEnabled", Kind::Bool, &dev.locationEnabled},
      {"locationFails", Kind::Bool, &dev.locationFails},
      {"locationStartDelay", Kind::Double, &dev.locationStartDelay},
      {"position", Kind::Point, &dev.position},
      {"heading", Kind::Float, &dev.heading},
      {"gyroscope", Kind::Bool, &dev.gyroscope},
      {"appBridgeFails", Kind::Bool, &dev.appBridgeFails},
      {"openExternally", Kind::Bool, &dev.openExternally},
  };
}

// parse() and describe() both walk this list, so a new key needs just a member and an entry here.
std::vector<SettingField> adNetworkFields(Settings::AdNetwork& n) {
  return {
      {"fill", Kind::Double, &n.fill},
      {"latency", Kind::Double, &n.latency},
      {"failFirst", Kind::Int, &n.failFirst},
      {"bannerHeight", Kind::Int, &n.bannerHeight},
      {"seed", Kind::Int, &n.seed},
  };
}

// One key together with the name of its group.
struct Field : SettingField {
  // Borrowed from the registered group's name string, so a Field must not outlive that group.
  const char* group;
};

// Elements (rather than attributes) of their group.
bool isElementKind(Kind k) {
  // Decides where a key may be written: parse() looks up attributes among the kinds that give
  // false and child elements among those that give true. A `position` attribute on <device> is
  // therefore an unknown setting.
  return k == Kind::Point || k == Kind::Box || k == Kind::Lines || k == Kind::NamedBoxes;
}

const char* kindName(Kind k) {
  switch (k) {
    case Kind::String: return "text";
    case Kind::Int: return "integer";
    case Kind::Double:
    case Kind::Float: return "number";
    case Kind::Bool: return "true/false";
    case Kind::Point: return "latitude, longitude";
    case Kind::Box: return "west, south, east, north";
    case Kind::Lines: return "<line> elements";
    case Kind::NamedBoxes: return "elements with name, west, south, east, north";
  }
  // Not reached for a listed kind. Leaving out a default case lets the compiler warn when a new
  // kind is missing above.
  return "";
}

bool readNumber(const char* text, double& out) {
  std::optional<double> v = codec::parseDouble(text);
  // NaN has to be refused here: its comparisons are false, so it would pass later checks such as
  // west > east. On failure `out` keeps its value.
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

std::string numberText(double v) { return codec::formatDouble(v); }

std::string valueText(const Field& f) {
  switch (f.kind) {
    case Kind::String: return "\"" + *static_cast<std::string*>(f.ptr) + "\"";
    case Kind::Int: return std::to_string(*static_cast<int*>(f.ptr));
    case Kind::Double: return numberText(*static_cast<double*>(f.ptr));
    case Kind::Float: return numberText(*static_cast<float*>(f.ptr));
    case Kind::Bool: return *static_cast<bool*>(f.ptr) ? "true" : "false";
    case Kind::Point: {
      auto* p = static_cast<GeoPoint*>(f.ptr);
      return numberText(p->latitude) + ", " + numberText(p->longitude);
    }
    case Kind::Box: {
      auto* b = static_cast<GeoBox*>(f.ptr);
      return numberText(b->west) + ", " + numberText(b->south) + ", " + numberText(b->east) + ", " +
             numberText(b->north);
    }
    case Kind::Lines: {
      // The separator depends on whether anything has been written yet: lines a and b give "a" |
      // "b", and an empty list gives an empty text.
      std::string out;
      for (const auto& l : *static_cast<std::vector<std::string>*>(f.ptr))
        out += (out.empty() ? "\"" : " | \"") + l + "\"";
      return out;
    }
    case Kind::NamedBoxes: {
      std::string out;
      for (const auto& t : *static_cast<std::vector<NamedGeoBox>*>(f.ptr))
        out += (out.empty() ? "\"" : " | \"") + t.name + "\" " + numberText(t.box.west) + ", " +
               numberText(t.box.south) + ", " + numberText(t.box.east) + ", " + numberText(t.box.north);
      return out;
    }
  }
  return "";
}

// Serves a single parse() call: it borrows the caller's strings, and `started` must be empty when
// a new text begins.
struct Parser {
  const std::string& text;
  const std::string& name;
  std::string& error;

  // Returns false every time, so a caller can report and leave in one statement.
  bool fail(ptrdiff_t offset, const std::string& what) {
    error = name + ":" + std::to_string(lineOfOffset(text, offset)) + ": " + what;
    return false;
  }

  // `at` is the offset of the group's element, as pugixml gives no offset for an attribute. An
  // error in an attribute on a later line is thus reported at the line where its element starts.
  bool scalar(const Field& f, pugi::xml_attribute a, ptrdiff_t at) {
    const char* v = a.value();
    std::string where = std::string(f.group) + "." + f.key;
    double d;
    switch (f.kind) {
      case Kind::String:
        // The match is exact, so "Linux" is refused for `platform`. The same loop gathers the
        // choices for the message, here "android, iphone, linux".
        if (!f.choices.empty()) {
          bool ok = false;
          std::string list;
          for (const char* c : f.choices) {
            ok |= std::strcmp(c, v) == 0;
            list += list.empty() ? c : std::string(", ") + c;
          }
          if (!ok) return fail(at, where + ": \"" + v + "\" is not one of " + list);
        }
        *static_cast<std::string*>(f.ptr) = v;
        return true;
      case Kind::Int: {
        const char* e = v + std::strlen(v);
        int i;
        auto r = std::from_chars(v, e, i);
        // The whole text must be one integer: "12px" stops before its end, an empty text has no
        // digits, and a number too large for int sets r.ec.
        if (r.ec != std::errc() || r.ptr != e || e == v)
          return fail(at, where + ": \"" + v + "\" is not an integer");
        *static_cast<int*>(f.ptr) = i;
        return true;
      }
      case Kind::Double:
        if (!readNumber(v, d)) return fail(at, where + ": \"" + std::string(v) + "\" is not a number");
        *static_cast<double*>(f.ptr) = d;
        return true;
      case Kind::Float:
        if (!readNumber(v, d)) return fail(at, where + ": \"" + std::string(v) + "\" is not a number");
        *static_cast<float*>(f.ptr) = static_cast<float>(d);
        return true;
      case Kind::Bool:
        if (std::strcmp(v, "true") == 0 || std::strcmp(v, "1") == 0) {
          *static_cast<bool*>(f.ptr) = true;
        } else if (std::strcmp(v, "false") == 0 || std::strcmp(v, "0") == 0) {
          *static_cast<bool*>(f.ptr) = false;
        } else {
          return fail(at, where + ": \"" + std::string(v) + "\" is not true or false");
        }
        return true;
      // parse() filters with isElementKind() first, so this case only guards against a call that
      // skips that check.
      default:
        return fail(at, where + " is an element, not an attribute");
    }
  }

  // Targets whose attribute is left out keep their value. Earlier targets may already be written
  // when a later attribute fails, so callers pass a scratch copy.
  bool numbers(pugi::xml_node n, const std::string& where, std::initializer_list<std::pair<const char*, double*>> out) {
    for (pugi::xml_attribute a : n.attributes()) {
      bool known = false;
      for (auto& [key, dst] : out)
        if (std::strcmp(a.name(), key) == 0) {
          known = true;
          double d;
          if (!readNumber(a.value(), d))
            return fail(n.offset_debug(), where + "." + key + ": \"" + a.value() + "\" is not a number");
          *dst = d;
        }
      if (!known) return fail(n.offset_debug(), where + ": unknown attribute \"" + a.name() + "\"");
    }
    return true;
  }

  // Repeated elements: the first one of a file replaces the list it fills.
  std::vector<const void*> started = {};

  // Named boxes are added one per element, a point or box is merged over its present value, and a
  // line list is replaced whole.
  bool element(const Field& f, pugi::xml_node n) {
    std::string where = std::string(f.group) + "." + f.key;
    if (f.kind == Kind::NamedBoxes) {
      auto* list = static_cast<std::vector<NamedGeoBox>*>(f.ptr);
      NamedGeoBox t;
      for (pugi::xml_attribute a : n.attributes())
        if (std::strcmp(a.name(), "name") == 0) t.name = a.value();
      // An empty name counts as a missing one.
      if (t.name.empty()) return fail(n.offset_debug(), where + ": an entry needs a name");
      double sides[4] = {0, 0, 0, 0};
      // Tells a side written as 0 from one left out. All four sides are required here, unlike
      // Kind::Box, because a new entry has no earlier values to fall back on.
      bool given[4] = {false, false, false, false};
      for (pugi::xml_attribute a : n.attributes()) {
        if (std::strcmp(a.name(), "name") == 0) continue;
        static const char* const keys[4] = {"west", "south", "east", "north"};
        // Ends as the index of the matching side, or 4 for none: "south" gives 1, so its number
        // goes to sides[1].
        int k = 0;
        while (k < 4 && std::strcmp(a.name(), keys[k]) != 0) ++k;
        if (k == 4) return fail(n.offset_debug(), where + ": unknown attribute \"" + a.name() + "\"");
        if (!readNumber(a.value(), sides[k]))
          return fail(n.offset_debug(), where + "." + keys[k] + ": \"" + a.value() + "\" is not a number");
        given[k] = true;
      }
      static const char* const names[4] = {"west", "south", "east", "north"};
      for (int k = 0; k < 4; ++k)
        if (!given[k]) return fail(n.offset_debug(), where + ": " + names[k] + " is missing");
      // Relies on `keys` and the members of GeoBox sharing the order west, south, east, north.
      t.box = {sides[0], sides[1], sides[2], sides[3]};
      // Equal sides pass. A box across the 180th meridian, such as west 170 and east -170, is
      // refused, since contains() needs west <= east.
      if (t.box.west > t.box.east || t.box.south > t.box.north)
        return fail(n.offset_debug(), where + ": west must not exceed east, nor south north");
      // The list's address identifies it and stays the same for the whole parse. With defaults A
      // and B and a file giving C and D, C clears the list and D is appended, leaving C, D.
      if (std::find(started.begin(), started.end(), f.ptr) == started.end()) {
        list->clear();
        started.push_back(f.ptr);
      }
      list->push_back(std::move(t));
      return true;
    }
    if (f.kind == Kind::Point) {
      auto* p = static_cast<GeoPoint*>(f.ptr);
      // Starting from the present value lets a lone latitude keep the old longitude, and the range
      // check sees the merged pair. The limits themselves, 90 and 180, are allowed.
      GeoPoint q = *p;
      if (!numbers(n, where, {{"latitude", &q.latitude}, {"longitude", &q.longitude}})) return false;
      if (std::abs(q.latitude) > 90 || std::abs(q.longitude) > 180)
        return fail(n.offset_debug(), where + ": position out of range");
      *p = q;
      return true;
    }
    if (f.kind == Kind::Box) {
      auto* b = static_cast<GeoBox*>(f.ptr);
      // The check below also runs on the merged box: giving only east 5 over a west of 7 fails.
      GeoBox q = *b;
      if (!numbers(n, where, {{"west", &q.west}, {"south", &q.south}, {"east", &q.east}, {"north", &q.north}}))
        return false;
      if (q.west > q.east || q.south > q.north)
        return fail(n.offset_debug(), where + ": west must not exceed east, nor south north");
      *b = q;
      return true;
    }
    // Only Kind::Lines is left, provided the caller passes element kinds only. An element without
    // any <line> empties the list.
    auto* lines = static_cast<std::vector<std::string>*>(f.ptr);
    std::vector<std::string> got;
    for (pugi::xml_node c : n.children()) {
      // Skips comments and loose text between the lines.
      if (c.type() != pugi::node_element) continue;
      if (std::strcmp(c.name(), "line") != 0)
        return fail(c.offset_debug(), where + ": expected <line>, found <" + c.name() + ">");
      got.push_back(c.child_value());
    }
    *lines = std::move(got);
    return true;
  }
};

}  // namespace

// A known name takes over the old entry's slot, and with it the struct that the group fills.
void SettingsGroups::put(Group g) {
  for (Group& old : groups_)
    if (old.name == g.name) {
      old = std::move(g);
      return;
    }
  // Keep the list ordered by rank, stable within a rank.
  auto at = groups_.end();
  // Stops at the first strictly greater rank: with ranks 0, 100, 100 a new 0 goes to index 1 and a
  // new 100 to the end.
  for (auto it = groups_.begin(); it != groups_.end(); ++it)
    if (it->rank > g.rank) {
      at = it;
      break;
    }
  groups_.insert(at, std::move(g));
}

// Can be const because the groups' callbacks write to the structs they are bound to, not to
// `groups_`.
bool SettingsGroups::parse(const std::string& text, const std::string& name, std::string& error) const {
  Parser p{text, name, error};
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) return p.fail(res.offset, std::string("not well-formed XML (") + res.description() + ")");
  pugi::xml_node root = doc.document_element();
  if (!root || std::strcmp(root.name(), "settings") != 0)
    return p.fail(root ? root.offset_debug() : 0, "the root element must be <settings>");
  // Working copies of every group; they replace the live values only when the
  // whole text has been read.
  std::vector<std::shared_ptr<void>> copies;
  std::vector<Field> fields;
  for (const Group& grp : groups_) {
    // The field pointers lead into the object that the shared_ptr owns, so they stay valid when
    // `copies` grows.
    copies.push_back(grp.copy());
    for (const SettingField& f : grp.fields(copies.back().get())) fields.push_back({f, grp.name.c_str()});
  }
  for (pugi::xml_node g : root.children()) {
    if (g.type() != pugi::node_element) continue;
    bool groupKnown = false;
    for (const Group& grp : groups_) groupKnown |= grp.name == g.name();
    if (!groupKnown) return p.fail(g.offset_debug(), std::string("unknown group <") + g.name() + ">");
    for (pugi::xml_attribute a : g.attributes()) {
      const Field* hit = nullptr;
      for (const Field& f : fields)
        if (std::strcmp(f.group, g.name()) == 0 && std::strcmp(f.key, a.name()) == 0 && !isElementKind(f.kind))
          hit = &f;
      if (!hit) return p.fail(g.offset_debug(), std::string("unknown setting ") + g.name() + "." + a.name());
      if (!p.scalar(*hit, a, g.offset_debug())) return false;
    }
    for (pugi::xml_node c : g.children()) {
      if (c.type() != pugi::node_element) continue;
      const Field* hit = nullptr;
      for (const Field& f : fields)
        if (std::strcmp(f.group, g.name()) == 0 && std::strcmp(f.key, c.name()) == 0 && isElementKind(f.kind))
          hit = &f;
      if (!hit) return p.fail(c.offset_debug(), std::string("unknown setting ") + g.name() + "." + c.name());
      if (!p.element(*hit, c)) return false;
    }
  }
  // copies[i] belongs to groups_[i], as both follow the same order. No input check comes after
  // this point, so groups are never left half updated by a bad text.
  for (size_t i = 0; i < groups_.size(); ++i) groups_[i].commit(copies[i].get());
  return true;
}

// A failed read has already set `error`, and && then skips the parse.
bool SettingsGroups::load(const std::string& path, std::string& error) const {
  std::string text;
  return readTextFile(path, text, error) && parse(text, path, error);
}

std::string SettingsGroups::describe() const {
  std::string out;
  for (const Group& grp : groups_) {
    // A fresh struct keeps the output independent of any loaded file. It must live until
    // valueText() has read through the field pointers.
    std::shared_ptr<void> defaults = grp.defaults();
    for (const SettingField& sf : grp.fields(defaults.get())) {
      Field f{sf, grp.name.c_str()};
      out += grp.name + "." + f.key + " (" + kindName(f.kind) + ") = " + valueText(f) + "\n";
    }
  }
  return out;
}

const Settings& Settings::get() { return mutableGet(); }

Settings& Settings::mutableGet() {
  static Settings s;
  return s;
}

// Binds `values` by reference, so it must outlive `groups`.
void Settings::registerGroups(SettingsGroups& groups, Settings& values) {
  groups.add("device", values.device, &deviceFields, kPlatformRank);
  groups.add("adNetwork", values.adNetwork, &adNetworkFields, kPlatformRank);
}

SettingsGroups& Settings::groups() {
  // The lambda makes registration part of the one-time initialisation, so the platform's groups
  // are added once, before any caller can add its own.
  static SettingsGroups g = [] {
    SettingsGroups made;
    registerGroups(made, mutableGet());
    return made;
  }();
  return g;
}

bool Settings::load(const std::string& path, std::string& error) { return groups().load(path, error); }

bool Settings::parse(const std::string& text, const std::string& name, Settings& out, std::string& error) {
  // A private set bound to `out` leaves the process-wide values and groups() untouched.
  SettingsGroups own;
  registerGroups(own, out);
  return own.parse(text, name, error);
}

std::string Settings::describe() { return groups().describe(); }

}  // namespace plat
