// Unpacking the menu package "mdata.bin" into "_mdata/": the menu file, the files of
// the menu folder and the marker icons.
//
// The package is checked as a whole before anything is written: every length must
// lie inside the file and every entry name must be a bare file name (not empty, not
// "." or "..", no "/", "\\" or NUL; dots inside a name, as in "ok..png", are fine).
// A package that fails the check writes nothing. Each file is written under a
// temporary name and renamed into place, so an interrupted unpack never leaves a
// half-written file under a real name.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "state/binary_reader.h"
#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "startup/data/menu_xml.h"
#include "startup/data/mh_startup.h"
#include "platform/device/file_write.h"
#include "state/data_folder.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  int64_t dataOffset = 0;
  int64_t dataLen = 0;
};

struct Layout {
  int64_t menuOffset = 0;
  int64_t menuLen = 0;
  std::vector<Entry> menu;
  std::vector<Entry> markers;
};

bool bareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Reads a section: its count, then names and lengths, skipping the contents.
bool scanSection(BinaryReader& r, std::vector<Entry>& out) {
  int32_t count = r.readInt32();
  if (!r.expectItems(count, 8)) return false;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    int32_t nameLen = r.readInt32();
    if (!r.expectItems(nameLen, 1)) return false;
    std::vector<uint8_t> nameBytes;
    if (!r.readBytes(nameBytes, nameLen)) return false;
    Entry e;
    e.name.assign(nameBytes.begin(), nameBytes.end());
    if (!bareFileName(e.name)) {
      std::fprintf(stderr, "warning: menu package entry name \"%s\" is not a bare file name\n",
                   e.name.c_str());
      r.fail();
      return false;
    }
    e.dataLen = r.readInt32();
    if (!r.ok() || e.dataLen < 0 || e.dataLen > r.bytesLeft()) {
      r.fail();
      return false;
    }
    e.dataOffset = r.position();
    r.skip(e.dataLen);
    out.push_back(std::move(e));
  }
  return r.ok();
}

bool scanPackage(BinaryReader& r, Layout& layout, bool menuOnly) {
  int32_t len = r.readInt32();
  if (!r.ok() || len < 0 || len > r.bytesLeft()) return false;
  layout.menuOffset = r.position();
  layout.menuLen = len;
  r.skip(len);
  if (menuOnly) return r.ok();
  return scanSection(r, layout.menu) && scanSection(r, layout.markers);
}

// Writes `len` bytes from the package at `offset` as the file `target`, through a
// temporary file in the same folder.
bool writeFile(BinaryReader& r, int64_t offset, int64_t len, const fs::path& target) {
  if (!r.seek(offset) || !r.readBytes(intro::bar, len)) return false;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  return plat::replaceFile(target.string(), intro::bar.data(), intro::bar.size(),
                           (target.parent_path() / ".unpacking.tmp").string());
}

// The names of the files in a folder (one listing instead of a look-up per entry).
std::unordered_set<std::string> filesIn(const fs::path& dir) {
  std::unordered_set<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec)) names.insert(e.path().filename().string());
  return names;
}

// Writes one file of `dir` unless it is present (a forced unpack replaces it; the
// rename replaces the old file, so a forced unpack never leaves a gap).
bool unpackOne(BinaryReader& r, int64_t offset, int64_t len, const fs::path& dir, const std::string& name,
               std::unordered_set<std::string>& present, bool force) {
  if (!force && present.count(name)) return true;
  if (writeFile(r, offset, len, dir / name)) {
    present.insert(name);
    return true;
  }
  std::fprintf(stderr, "warning: could not write %s\n", (dir / name).c_str());
  return false;
}

}  // namespace

void intro::extractmData(bool force, bool exctractMenu) {
  const std::string pkg = datafolder::pathOfFile(kMenuPackage);
  BinaryReader r;
  if (datafile::open(r, pkg)) {
    Layout layout;
    if (!scanPackage(r, layout, exctractMenu)) {
      datafile::reportMalformed(pkg, kMenuPackage);
    } else {
      const fs::path base = fs::path(datafolder::pathUnder("_mdata"));
      std::unordered_set<std::string> top = filesIn(base);
      bool menuThere = top.count("menus.xml") != 0;
      bool good = unpackOne(r, layout.menuOffset, layout.menuLen, base, "menus.xml", top, force);
      if (force || !menuThere) menuxml::forget();  // the menu file was written anew
      std::unordered_set<std::string> menu = filesIn(base / "menu");
      for (const Entry& e : layout.menu)
        good = good && unpackOne(r, e.dataOffset, e.dataLen, base / "menu", e.name, menu, force);
      std::unordered_set<std::string> marker = filesIn(base / "markers");
      for (const Entry& e : layout.markers)
        good = good && unpackOne(r, e.dataOffset, e.dataLen, base / "markers", e.name, marker, force);
    }
    r.close();
  }
  std::vector<uint8_t>().swap(bar);
  mh::loadBim(bim, "DEFAULT_back.png");
}
