#include "platform/device/prefs.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <pugixml.hpp>

#include "platform/codec/numtext.h"
#include "platform/device/file_write.h"

namespace plat {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::string path;
  std::map<std::string, Value> values;
  std::function<void()> beforeRename;
};

Store& store() {
  static Store s;
  return s;
}

std::string floatText(float f) { return codec::formatFloat(f); }

bool parseFloat(const char* s, float& out) {
  std::optional<float> v = codec::parseFloat(s);
  if (!v) return false;
  out = *v;
  return true;
}

bool parseInt(const char* s, int& out) {
  const char* end = s + std::char_traits<char>::length(s);
  auto r = std::from_chars(s, end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// `text` as an attribute value between double quotes. Markup characters become
// entities and control characters character references (a reader turns literal line
// breaks and tabs in attributes into spaces); a text ends at a NUL byte, as a C
// string does.
void appendAttribute(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\0': return;
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) < 32) {
          const unsigned ch = static_cast<unsigned char>(c);
          out += "&#";
          out += static_cast<char>('0' + ch / 10);
          out += static_cast<char>('0' + ch % 10);
          out += ';';
        } else {
          out += c;
        }
    }
  }
}

// One entry: `  <TYPE key="KEY" value="VALUE" />` and a line break.
void appendEntry(std::string& out, const char* type, const std::string& key, const std::string& value) {
  out += "  <";
  out += type;
  out += " key=\"";
  appendAttribute(out, key);
  out += "\" value=\"";
  appendAttribute(out, value);
  out += "\" />\n";
}

}  // namespace

void Prefs::open(const std::string& path) {
  Store& s = store();
  s.path = path;
  s.values.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::is_regular_file(path, ec)) {
    std::fprintf(stderr, "warning: preferences file %s is not a file; starting empty\n", path.c_str());
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_file(path.c_str());
  pugi::xml_node root = doc.child("prefs");
  if (!res || !root) {
    std::fprintf(stderr, "warning: preferences file %s is unreadable (%s); starting empty\n",
                 path.c_str(), res ? "no <prefs> element" : res.description());
    return;
  }
  for (pugi::xml_node n : root.children()) {
    std::string key = n.attribute("key").as_string();
    if (key.empty()) continue;
    std::string type = n.name();
    const char* text = n.attribute("value").as_string();
    if (type == "int") {
      int v;
      if (parseInt(text, v)) s.values[key] = v;
    } else if (type == "float") {
      float v;
      if (parseFloat(text, v)) s.values[key] = v;
    } else if (type == "string") {
      s.values[key] = std::string(text);
    }
  }
}

const std::string& Prefs::path() { return store().path; }

bool Prefs::hasKey(const std::string& key) { return store().values.count(key) != 0; }
void Prefs::deleteKey(const std::string& key) { store().values.erase(key); }
void Prefs::deleteAll() { store().values.clear(); }

int Prefs::getInt(const std::string& key, int fallback) {
  auto it = store().values.find(key);
  if (it == store().values.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) {
  auto it = store().values.find(key);
  if (it == store().values.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) {
  auto it = store().values.find(key);
  if (it == store().values.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void Prefs::setInt(const std::string& key, int value) { store().values[key] = value; }
void Prefs::setFloat(const std::string& key, float value) { store().values[key] = value; }
void Prefs::setString(const std::string& key, const std::string& value) {
  store().values[key] = value;
}

bool Prefs::save(bool durable) {
  Store& s = store();
  if (s.path.empty()) return false;
  // The document is written directly (a store of a few hundred keys is saved after
  // every downloaded file); it is what the XML library would write, and what open()
  // reads back.
  std::string bytes;
  bytes.reserve(64 * s.values.size() + 64);
  bytes += "<?xml version=\"1.0\"?>\n";
  if (s.values.empty()) {
    bytes += "<prefs />\n";
  } else {
    bytes += "<prefs>\n";
    for (const auto& [key, value] : s.values) {
      if (auto* i = std::get_if<int>(&value)) {
        appendEntry(bytes, "int", key, std::to_string(*i));
      } else if (auto* f = std::get_if<float>(&value)) {
        appendEntry(bytes, "float", key, floatText(*f));
      } else {
        appendEntry(bytes, "string", key, std::get<std::string>(value));
      }
    }
    bytes += "</prefs>\n";
  }
  std::string tmp = s.path + ".tmp";

  // Durable: the bytes reach the disk before the rename, so the rename never exposes
  // a file whose contents are not stored yet.
  if (!writeFile(tmp, bytes.data(), bytes.size(), durable)) {
    std::fprintf(stderr, "warning: cannot write preferences file %s: %s\n", tmp.c_str(), std::strerror(errno));
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (s.beforeRename) s.beforeRename();
  if (std::rename(tmp.c_str(), s.path.c_str()) != 0) {
    std::fprintf(stderr, "warning: cannot replace preferences file %s: %s\n", s.path.c_str(),
                 std::strerror(errno));
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (durable) syncFolderOf(s.path);
  return true;
}

void Prefs::setBeforeRenameHookForTest(std::function<void()> hook) { store().beforeRename = std::move(hook); }

}  // namespace plat
