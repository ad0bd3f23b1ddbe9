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

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "platform/codec/numtext.h"
#include "platform/device/file_write.h"

namespace plat {

namespace {

using Value = std::variant<int, float, std::string>;

using Values = std::map<std::string, Value>;

struct Store {
  std::string path;
  Values values;
  std::function<void()> beforeRename;
  Prefs::Source source = Prefs::Source::None;
  std::string keptAside;
  // The file at `path` reached the disk (it was read by open() or written by a
  // durable save), so it may become the last good copy.
  bool onDisk = true;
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

// Reads the entries of a preferences file into `out`; false (with the reason in
// `why`) when it is not a file, does not parse or has no <prefs> element.
bool readStore(const std::string& path, Values& out, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "not a file";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result res = doc.load_file(path.c_str());
  pugi::xml_node root = doc.child("prefs");
  if (!res || !root) {
    why = res ? "no <prefs> element" : res.description();
    return false;
  }
  for (pugi::xml_node n : root.children()) {
    std::string key = n.attribute("key").as_string();
    if (key.empty()) continue;
    std::string type = n.name();
    const char* text = n.attribute("value").as_string();
    if (type == "int") {
      int v;
      if (parseInt(text, v)) out[key] = v;
    } else if (type == "float") {
      float v;
      if (parseFloat(text, v)) out[key] = v;
    } else if (type == "string") {
      out[key] = std::string(text);
    }
  }
  return true;
}

std::string copyOf(const std::string& path) { return path + ".bak"; }

// The first free name of path + ".damaged", ".damaged.2", ".damaged.3", ...
std::string asideName(const std::string& path) {
  std::error_code ec;
  std::string name = path + ".damaged";
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = path + ".damaged." + std::to_string(n);
  return name;
}

// Keeps the file at `path` (the store the coming save replaces) as the last good
// copy: a hard link (or a copy) under a temporary name renamed over the old copy, so
// the copy is always a whole file. False when it could not be kept.
bool keepCopy(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return true;  // nothing to keep
  const std::string tmp = copyOf(path) + ".tmp";
  std::filesystem::remove(tmp, ec);
  std::filesystem::create_hard_link(path, tmp, ec);
  if (ec) {
    ec.clear();
    std::filesystem::copy_file(path, tmp, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (!ec) std::filesystem::rename(tmp, copyOf(path), ec);
  if (!ec) return true;
  std::filesystem::remove(tmp, ec);
  return false;
}

// Puts the file of a quick save, `tmp`, in the place of `path`. The two names swap in
// one atomic step and the old store, now under `tmp`, goes: a rename over `path` would
// make ext4 start writing the new file to the disk at once (its guard for programs
// that never flush), and each of a run of quick saves would wait for the disk. A power
// cut may thus lose the quick saves, as their contract says; the last good copy is the
// durable store before them. Where the file system cannot swap (or there is no file
// yet) it is the plain rename.
bool putInPlaceQuickly(const std::string& tmp, const std::string& path) {
  if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(tmp.c_str());
    return true;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

void Prefs::open(const std::string& path) {
  Store& s = store();
  s.path = path;
  s.values.clear();
  s.source = Source::None;
  s.keptAside.clear();
  s.onDisk = true;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string why;
  if (readStore(path, s.values, why)) {
    s.source = Source::File;
    return;
  }
  // The damaged file is kept under another name, never written over; the last good
  // copy stands in for it. Something else than a file (a folder) stays where it is.
  s.values.clear();
  const std::string aside = asideName(path);
  bool moved = false;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::filesystem::rename(path, aside, ec);
    moved = !ec;
  }
  std::string copyWhy;
  const bool copied = readStore(copyOf(path), s.values, copyWhy);
  if (!copied) s.values.clear();
  if (moved) {
    s.keptAside = aside;
    s.source = copied ? Source::Copy : Source::Nothing;
  } else {
    s.source = Source::Unreplaceable;
  }
  std::fprintf(stderr, "warning: preferences file %s is unreadable (%s); %s; %s\n", path.c_str(), why.c_str(),
               moved ? ("kept as " + aside).c_str() : "it cannot be moved aside and will not be written over",
               copied ? ("read its last good copy " + copyOf(path)).c_str() : "starting empty");
}

const std::string& Prefs::path() { return store().path; }
Prefs::Source Prefs::openedFrom() { return store().source; }
const std::string& Prefs::keptAside() { return store().keptAside; }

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
  if (s.source == Source::Unreplaceable) {
    std::fprintf(stderr, "warning: preferences file %s is unreadable and was not moved aside; not written\n",
                 s.path.c_str());
    return false;
  }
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
  // The file about to be replaced becomes the last good copy when it reached the
  // disk. One of a quick save does not: the copy (a hard link) shares its bytes, which
  // a power cut may lose, so the copy of the durable store before it stays. This also
  // keeps a run of quick saves cheap: one new file and one swap of names each.
  if (s.onDisk && !keepCopy(s.path))
    std::fprintf(stderr, "warning: cannot keep the last copy of preferences file %s\n", s.path.c_str());
  const bool placed = durable ? std::rename(tmp.c_str(), s.path.c_str()) == 0 : putInPlaceQuickly(tmp, s.path);
  if (!placed) {
    std::fprintf(stderr, "warning: cannot replace preferences file %s: %s\n", s.path.c_str(),
                 std::strerror(errno));
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (durable) syncFolderOf(s.path);
  s.onDisk = durable;
  return true;
}

void Prefs::setBeforeRenameHookForTest(std::function<void()> hook) { store().beforeRename = std::move(hook); }

}  // namespace plat
