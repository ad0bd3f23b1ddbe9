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

enum class Kind { String, Int, Double, Float, Bool, Point, Box, Lines, Towns };

struct Field {
  const char* group;
  const char* key;
  Kind kind;
  void* ptr;
  std::vector<const char*> choices = {};  // allowed texts, when the value is one of a few
};

std::vector<Field> fieldsOf(Settings& s) {
  auto& d = s.dataServer;
  auto& v = s.services;
  auto& k = s.keys;
  auto& a = s.adverts;
  auto& r = s.region;
  auto& dev = s.device;
  auto& n = s.adNetwork;
  return {
      {"dataServer", "host", Kind::String, &d.host},
      {"dataServer", "port", Kind::Int, &d.port},
      {"dataServer", "basePath", Kind::String, &d.basePath},
      {"services", "commentServer", Kind::String, &v.commentServer},
      {"services", "messages", Kind::String, &v.messages},
      {"services", "weather", Kind::String, &v.weather},
      {"services", "tileServer", Kind::String, &v.tileServer},
      {"services", "tilesTopo", Kind::String, &v.tilesTopo},
      {"services", "tilesHumanitarian", Kind::String, &v.tilesHumanitarian},
      {"services", "tilesOsmFr", Kind::String, &v.tilesOsmFr},
      {"services", "photoServer", Kind::String, &v.photoServer},
      {"services", "photoServerLive", Kind::String, &v.photoServerLive},
      {"services", "directions", Kind::String, &v.directions},
      {"services", "hotelSearch", Kind::String, &v.hotelSearch},
      {"services", "hotelAffiliateId", Kind::String, &v.hotelAffiliateId},
      {"services", "hotelLabel", Kind::String, &v.hotelLabel},
      {"services", "report", Kind::String, &v.report},
      {"services", "privacyPolicy", Kind::String, &v.privacyPolicy},
      {"services", "storePageBase", Kind::String, &v.storePageBase},
      {"keys", "commentSigning", Kind::String, &k.commentSigning},
      {"keys", "weather", Kind::String, &k.weather},
      {"adverts", "startBanner", Kind::String, &a.startBanner},
      {"adverts", "startInterstitial", Kind::String, &a.startInterstitial},
      {"adverts", "mainBanner", Kind::String, &a.mainBanner},
      {"adverts", "mainInterstitial", Kind::String, &a.mainInterstitial},
      {"region", "defaultCenter", Kind::Point, &r.defaultCenter},
      {"region", "offshoreIsland", Kind::Box, &r.offshoreIsland},
      {"region", "port", Kind::Point, &r.port},
      {"region", "defaultOrigin", Kind::Point, &r.defaultOrigin},
      {"region", "destinationBox1", Kind::Box, &r.destinationBox1},
      {"region", "destinationThresholdLongitude", Kind::Double, &r.destinationThresholdLongitude},
      {"region", "destinationEast", Kind::Point, &r.destinationEast},
      {"region", "destinationWest", Kind::Point, &r.destinationWest},
      {"region", "destinationBox2", Kind::Box, &r.destinationBox2},
      {"region", "destination2", Kind::Point, &r.destination2},
      {"region", "destinationBox3", Kind::Box, &r.destinationBox3},
      {"region", "destination3", Kind::Point, &r.destination3},
      {"region", "hotelRegionWord", Kind::String, &r.hotelRegionWord},
      {"region", "phonePrefix", Kind::String, &r.phonePrefix},
      {"region", "companyInfo", Kind::Lines, &r.companyInfo},
      {"region", "worldBounds", Kind::Box, &r.worldBounds},
      {"region", "town", Kind::Towns, &r.town},
      {"device", "platform", Kind::String, &dev.platform, {"android", "iphone", "linux"}},
      {"device", "language", Kind::String, &dev.language},
      {"device", "translatorInstalled", Kind::Bool, &dev.translatorInstalled},
      {"device", "reachability", Kind::String, &dev.reachability, {"none", "mobile", "lan"}},
      {"device", "locationEnabled", Kind::Bool, &dev.locationEnabled},
      {"device", "locationFails", Kind::Bool, &dev.locationFails},
      {"device", "locationStartDelay", Kind::Double, &dev.locationStartDelay},
      {"device", "position", Kind::Point, &dev.position},
      {"device", "heading", Kind::Float, &dev.heading},
      {"device", "gyroscope", Kind::Bool, &dev.gyroscope},
      {"device", "appBridgeFails", Kind::Bool, &dev.appBridgeFails},
      {"device", "openExternally", Kind::Bool, &dev.openExternally},
      {"adNetwork", "fill", Kind::Double, &n.fill},
      {"adNetwork", "latency", Kind::Double, &n.latency},
      {"adNetwork", "failFirst", Kind::Int, &n.failFirst},
      {"adNetwork", "bannerHeight", Kind::Int, &n.bannerHeight},
      {"adNetwork", "seed", Kind::Int, &n.seed},
  };
}

// Elements (rather than attributes) of their group.
bool isElementKind(Kind k) { return k == Kind::Point || k == Kind::Box || k == Kind::Lines || k == Kind::Towns; }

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
    case Kind::Towns: return "elements with name, west, south, east, north";
  }
  return "";
}

bool readNumber(const char* text, double& out) {
  std::optional<double> v = codec::parseDouble(text);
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
      std::string out;
      for (const auto& l : *static_cast<std::vector<std::string>*>(f.ptr))
        out += (out.empty() ? "\"" : " | \"") + l + "\"";
      return out;
    }
    case Kind::Towns: {
      std::string out;
      for (const auto& t : *static_cast<std::vector<NamedGeoBox>*>(f.ptr))
        out += (out.empty() ? "\"" : " | \"") + t.name + "\" " + numberText(t.box.west) + ", " +
               numberText(t.box.south) + ", " + numberText(t.box.east) + ", " + numberText(t.box.north);
      return out;
    }
  }
  return "";
}

struct Parser {
  const std::string& text;
  const std::string& name;
  std::string& error;

  bool fail(ptrdiff_t offset, const std::string& what) {
    error = name + ":" + std::to_string(lineOfOffset(text, offset)) + ": " + what;
    return false;
  }

  bool scalar(const Field& f, pugi::xml_attribute a, ptrdiff_t at) {
    const char* v = a.value();
    std::string where = std::string(f.group) + "." + f.key;
    double d;
    switch (f.kind) {
      case Kind::String:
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
      default:
        return fail(at, where + " is an element, not an attribute");
    }
  }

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

  // Repeated elements (town boxes): the first one of a file replaces the defaults.
  std::vector<const void*> started = {};

  bool element(const Field& f, pugi::xml_node n) {
    std::string where = std::string(f.group) + "." + f.key;
    if (f.kind == Kind::Towns) {
      auto* list = static_cast<std::vector<NamedGeoBox>*>(f.ptr);
      NamedGeoBox t;
      t.name = n.attribute("name").value();
      if (t.name.empty()) return fail(n.offset_debug(), where + ": a town needs a name");
      bool sides[4] = {};
      const char* keys[4] = {"west", "south", "east", "north"};
      double* dst[4] = {&t.box.west, &t.box.south, &t.box.east, &t.box.north};
      for (pugi::xml_attribute a : n.attributes()) {
        if (std::strcmp(a.name(), "name") == 0) continue;
        int k = 0;
        while (k < 4 && std::strcmp(a.name(), keys[k]) != 0) ++k;
        if (k == 4) return fail(n.offset_debug(), where + ": unknown attribute \"" + a.name() + "\"");
        if (!readNumber(a.value(), *dst[k]))
          return fail(n.offset_debug(), where + "." + keys[k] + ": \"" + a.value() + "\" is not a number");
        sides[k] = true;
      }
      for (int k = 0; k < 4; ++k)
        if (!sides[k]) return fail(n.offset_debug(), where + ": " + keys[k] + " is missing");
      if (t.box.west > t.box.east || t.box.south > t.box.north)
        return fail(n.offset_debug(), where + ": west must not exceed east, nor south north");
      if (std::find(started.begin(), started.end(), f.ptr) == started.end()) {
        list->clear();
        started.push_back(f.ptr);
      }
      list->push_back(std::move(t));
      return true;
    }
    if (f.kind == Kind::Point) {
      auto* p = static_cast<GeoPoint*>(f.ptr);
      GeoPoint q = *p;
      if (!numbers(n, where, {{"latitude", &q.latitude}, {"longitude", &q.longitude}})) return false;
      if (std::abs(q.latitude) > 90 || std::abs(q.longitude) > 180)
        return fail(n.offset_debug(), where + ": position out of range");
      *p = q;
      return true;
    }
    if (f.kind == Kind::Box) {
      auto* b = static_cast<GeoBox*>(f.ptr);
      GeoBox q = *b;
      if (!numbers(n, where, {{"west", &q.west}, {"south", &q.south}, {"east", &q.east}, {"north", &q.north}}))
        return false;
      if (q.west > q.east || q.south > q.north)
        return fail(n.offset_debug(), where + ": west must not exceed east, nor south north");
      *b = q;
      return true;
    }
    auto* lines = static_cast<std::vector<std::string>*>(f.ptr);
    std::vector<std::string> got;
    for (pugi::xml_node c : n.children()) {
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

const Settings& Settings::get() { return mutableGet(); }

Settings& Settings::mutableGet() {
  static Settings s;
  return s;
}

bool Settings::parse(const std::string& text, const std::string& name, Settings& out, std::string& error) {
  Parser p{text, name, error};
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size());
  if (!res) return p.fail(res.offset, std::string("not well-formed XML (") + res.description() + ")");
  pugi::xml_node root = doc.document_element();
  if (!root || std::strcmp(root.name(), "settings") != 0)
    return p.fail(root ? root.offset_debug() : 0, "the root element must be <settings>");
  Settings s = out;
  std::vector<Field> fields = fieldsOf(s);
  for (pugi::xml_node g : root.children()) {
    if (g.type() != pugi::node_element) continue;
    bool groupKnown = false;
    for (const Field& f : fields) groupKnown |= std::strcmp(f.group, g.name()) == 0;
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
  out = std::move(s);
  return true;
}

bool Settings::load(const std::string& path, std::string& error) {
  std::string text;
  return readTextFile(path, text, error) && parse(text, path, mutableGet(), error);
}

std::string Settings::describe() {
  Settings defaults;
  std::string out;
  for (const Field& f : fieldsOf(defaults))
    out += std::string(f.group) + "." + f.key + " (" + kindName(f.kind) + ") = " + valueText(f) + "\n";
  return out;
}

}  // namespace plat
