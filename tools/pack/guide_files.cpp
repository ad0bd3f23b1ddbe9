/*
 * Writes a finished guide into the tables and photo packs of the package, as byte buffers stored
 * in out by file name. Photos are settled first, because their numbers go into the records. After
 * that each table has its own builder, which walks g.points in order and identifies points by uid.
 * Tables with an index reserve it as zeros and patch in the offsets once the data has been placed,
 * so sizes and offsets always come from the same writer.
 */
#include "tools/pack/guide_files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/codec/image.h"
#include "tools/common/binwriter.h"
#include "tools/common/files.h"
#include "tools/common/rng.h"
#include "tools/pack/data_files.h"
#include "tools/pack/pictures.h"

namespace tvpack {

namespace {

using tvtools::ByteWriter;

const char* const kCodes[4] = {"el", "en", "fr", "de"};  // in file-number order

// A type without a row is treated as group 0 and gets scene 0. Group 2 is split by type: 30, 33
// and 35 get scene 1, the others scene 2.
int sceneOf(int type) {
  const MarkerType* t = markerType(type);
  switch (t ? t->group : 0) {
    case 2: return type == 32 ? 2 : (type == 30 || type == 35 || type == 33) ? 1 : 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 1;
    default: return 0;
  }
}

// An unknown type takes the colour of the first menu group, so the menu must have at least one.
uint32_t colourOf(int type) {
  const MarkerType* t = markerType(type);
  return menuGroups()[t ? static_cast<size_t>(t->group) : 0].colour;
}

std::vector<uint8_t> markersCommon(const Guide& g) {
  ByteWriter w;
  w.i32(static_cast<int32_t>(g.points.size()));
  for (const Point& p : g.points) {
    w.i32(p.uid);
    w.u8(static_cast<uint8_t>(p.type));
    if (p.extraTypes.empty()) {
      w.u8(0);
    } else {
      // The count written is one more than the number of extra types that follow: two extra types
      // give the byte 3 and then two type bytes.
      w.u8(static_cast<uint8_t>(p.extraTypes.size() + 1));
      for (int e : p.extraTypes) w.u8(static_cast<uint8_t>(e));
    }
    w.boolean(!p.path.empty());  // a walk's route point
    w.f32(p.lat);
    w.f32(p.lon);
    w.boolean(false);  // not an offer
    w.boolean(true);   // enabled
    w.u8(static_cast<uint8_t>(p.importance));
    w.u8(static_cast<uint8_t>(p.stars));
    w.u16(static_cast<uint16_t>(p.starCount));
    // Featured points are marked inside the rank byte: rank 92 is written as 192. This works
    // because ranks stay within 0 to 99, so the two ranges cannot meet and the sum fits the byte.
    w.u8(static_cast<uint8_t>(p.featured ? p.rank + 100 : p.rank));
    w.u8(static_cast<uint8_t>(p.district));
    w.u8(static_cast<uint8_t>(p.prefecture));
    w.u8(static_cast<uint8_t>(p.province));
    // Extra bytes: offer mark, comment count, like count, view count, combine group, ratings on.
    w.u8(11);
    // The six fields from here on take 1 + 2 + 2 + 4 + 1 + 1 = 11 bytes, the length written just
    // before. A change to their number or width must change that length too.
    w.u8(0);
    w.u16(static_cast<uint16_t>(std::min<size_t>(p.comments.size(), 65535)));
    w.u16(0);
    w.i32(0);
    w.u8(0);
    w.u8(p.ratings ? 1 : 0);
  }
  w.i32(0);  // no points are new in this data version
  // This closing list has no count of its own and simply runs to the end of the table, so nothing
  // can be appended after it.
  for (const Point& p : g.points) {
    if (!p.hasGuidePages) continue;
    w.i32(p.uid);
    w.i32(4);
    for (int l = 0; l < 4; ++l) w.str7(p.guidePages.at(l));
  }
  return w.take();
}

std::vector<uint8_t> markerNames(const Guide& g, int lang) {
  ByteWriter w;
  w.i32(static_cast<int32_t>(g.points.size()));
  for (const Point& p : g.points) {
    w.i32(p.uid);
    w.str7(p.names.at(lang));
  }
  return w.take();
}

std::vector<uint8_t> attributesCommon() {
  ByteWriter w;
  w.i32(static_cast<int32_t>(attributes().size()));
  for (const Attribute& a : attributes()) {
    w.u8(static_cast<uint8_t>(a.id));
    w.i32(0);
  }
  return w.take();
}

std::vector<uint8_t> attributeNames(int lang) {
  ByteWriter w;
  w.i32(static_cast<int32_t>(attributes().size()));
  for (const Attribute& a : attributes()) {
    w.u8(static_cast<uint8_t>(a.id));
    w.str7(a.name.at(lang));
  }
  return w.take();
}

std::string joinInts(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

// Builds one record as text: link, photo count, photo codes, flags, codes and comments, separated
// by "|". It relies on clean having removed the separators from every free text. Empty lists still
// leave their "|", so the fields keep their places.
std::string recordText(const Point& p) {
  std::string s = p.link + "|";
  // The pack photos take the first codes and the online ones follow, so packPhotos must be final
  // before this runs.
  const int n = p.packPhotos + p.onlinePhotos;
  s += std::to_string(n);
  for (int k = 0; k < n; ++k) {
    s += "|" + photoCode(p.uid, k);
    // Only the first photo carries the title, set off by "^".
    if (k == 0 && !p.defaultName.empty()) s += "^" + p.defaultName;
  }
  s += "|" + joinInts(p.flags);
  s += "|" + joinInts(p.codes);
  s += "|";
  // Every comment ends with "^", the last one included.
  for (const Comment& c : p.comments)
    s += std::to_string(c.id) + "~" + c.text + "~" + std::to_string(c.stars) + "~" + c.author + "^";
  return s;
}

std::vector<uint8_t> markersScommon(const Guide& g) {
  ByteWriter w;
  const size_t n = g.points.size();
  w.i32(static_cast<int32_t>(n));
  const size_t indexAt = w.size();
  // Reserves 12 bytes per point for its uid and two offsets. With two points the index begins at
  // byte 4 and the first record at byte 28.
  for (size_t i = 0; i < n; ++i) {
    w.i32(0);
    w.i32(0);
    w.i32(0);
  }
  for (size_t i = 0; i < n; ++i) {
    const Point& p = g.points[i];
    const size_t pos = w.size();
    w.bytes(recordText(p));
    const size_t pos2 = w.size();
    // The own path and the linked points of a walk; 0 (no path, so no linked
    // points) for every other point.
    w.i32(static_cast<int32_t>(p.path.size()));
    if (!p.path.empty()) {
      for (const tvtools::LatLon& v : p.path) {
        w.f32(static_cast<float>(v.lat));
        w.f32(static_cast<float>(v.lon));
      }
      w.u16(static_cast<uint16_t>(std::min<size_t>(p.linked.size(), 65535)));
      for (size_t i = 0; i < p.linked.size() && i < 65535; ++i) w.i32(p.linked[i]);
    }
    // Offsets count from the start of the file. No length is stored for the text: it reaches from
    // pos to pos2, where the binary walk part begins.
    w.patchI32(indexAt + 12 * i, p.uid);
    w.patchI32(indexAt + 12 * i + 4, static_cast<int32_t>(pos));
    w.patchI32(indexAt + 12 * i + 8, static_cast<int32_t>(pos2));
  }
  return w.take();
}

std::vector<uint8_t> markerSD(const Guide& g, int lang) {
  ByteWriter w;
  const size_t n = g.points.size();
  w.i32(static_cast<int32_t>(n));
  w.i32(static_cast<int32_t>(g.districts.size()));
  w.i32(static_cast<int32_t>(g.prefectures.size()));
  w.i32(static_cast<int32_t>(g.provinces.size()));
  w.i32(0);  // the offset of the place lists, patched below
  const size_t indexAt = w.size();
  for (size_t i = 0; i < n; ++i) {
    // Reserves uid and text offset, 8 bytes per point after the 20-byte header, so with two points
    // the first text begins at byte 36.
    w.i32(0);
    w.i32(0);
  }
  for (size_t i = 0; i < n; ++i) {
    const Point& p = g.points[i];
    w.patchI32(indexAt + 8 * i, p.uid);
    w.patchI32(indexAt + 8 * i + 4, static_cast<int32_t>(w.size()));
    std::string text = p.description.at(lang);
    // The code texts follow the description after a "|", in the order in which recordText lists
    // the codes. Without codes there is no "|" at all.
    if (!p.codes.empty()) {
      text += "|";
      for (size_t k = 0; k < p.codeTexts.size(); ++k) text += (k ? "^" : "") + p.codeTexts[k].at(lang);
    }
    w.bytes(text);
  }
  // Byte 16 is the fifth header field. The offset also marks the end of the last text, as texts
  // are written without a length.
  w.patchI32(16, static_cast<int32_t>(w.size()));
  // The lists must come in the order of their counts in the header, as no marker separates them.
  for (const auto* list : {&g.districts, &g.prefectures, &g.provinces})
    for (const Text4& t : *list) w.str7(t.at(lang));
  return w.take();
}

// The real photos of a point in the photo folder, in order: base name, then _2, _3 ...
std::vector<std::vector<uint8_t>> folderPhotos(const std::string& folder, const Point& p,
                                               std::vector<std::string>& warnings) {
  std::vector<std::vector<uint8_t>> out;
  if (folder.empty()) return out;
  // File names begin with the object's kind letter and id, such as n12.jpg and n12_2.jpg.
  const std::string base = std::string(1, p.osmKind) + std::to_string(p.osmId);
  for (int k = 1; k <= 10; ++k) {
    const std::filesystem::path f = std::filesystem::path(folder) / (base + (k == 1 ? "" : "_" + std::to_string(k)) + ".jpg");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec)) {
      // The plain name may be missing and the search still tries _2; after that the first gap ends
      // it.
      if (k == 1) continue;
      break;
    }
    std::vector<uint8_t> bytes;
    plat::codec::Image img;
    // Decoding serves only as a check, and the file's own bytes are kept. A picture that fails is
    // skipped with a warning, and the later numbers are still tried.
    if (!tvtools::readFile(f, bytes) || !plat::codec::decodeImage(bytes.data(), bytes.size(), img, plat::codec::kLargestPicture)) {
      warnings.push_back("skipped " + f.string() + ": not a readable picture");
      continue;
    }
    out.push_back(std::move(bytes));
  }
  return out;
}

}  // namespace

// Updates the photo counts in g, which is why g is not const. On failure out has not been touched,
// as the photos are checked before anything is stored in it.
bool writeGuideFiles(Guide& g, const PhotoOptions& opt, FileMap& out, std::vector<std::string>& warnings,
                     std::string* error) {
  // Photos first: real ones change how many pack photos a point has.
  std::vector<std::vector<std::vector<uint8_t>>> photos(g.points.size());
  for (size_t i = 0; i < g.points.size(); ++i) {
    Point& p = g.points[i];
    photos[i] = folderPhotos(opt.folder, p, warnings);
    if (!photos[i].empty()) {
      p.packPhotos = static_cast<int>(photos[i].size());
      // Keeps a point at ten photo codes at most: with nine real photos, two online ones become
      // one.
      p.onlinePhotos = std::min(p.onlinePhotos, 10 - p.packPhotos);
    }
  }
  {
    // Generated pictures, in parallel; each is a function of its point alone.
    std::vector<std::pair<size_t, int>> jobs;
    for (size_t i = 0; i < g.points.size(); ++i)
      if (photos[i].empty()) {
        // All slots are made before the threads start. Each job then writes only its own slot and
        // no vector moves its contents, so no lock is needed.
        photos[i].resize(static_cast<size_t>(g.points[i].packPhotos));
        for (int k = 0; k < g.points[i].packPhotos; ++k) jobs.push_back({i, k});
      }
    auto make = [&](size_t j) {
      const auto [i, k] = jobs[j];
      const Point& p = g.points[i];
      PhotoSpec s;
      s.title = p.defaultName;
      s.caption = std::to_string(k + 1) + "/" + std::to_string(p.packPhotos);
      s.colour = colourOf(p.type);
      s.scene = sceneOf(p.type);
      s.seed = static_cast<uint64_t>(p.uid) * 31 + static_cast<uint64_t>(k);
      photos[i][static_cast<size_t>(k)] = photoJpeg(s);
    };
    if (!jobs.empty()) make(0);  // sets up the fonts once, before the threads
    unsigned threads = opt.threads > 0 ? static_cast<unsigned>(opt.threads) : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, which the lower bound turns into one thread.
    threads = std::max(1u, std::min(threads, 16u));
    // Counting starts at 1 because picture 0 has been made above.
    std::atomic<size_t> next{1};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        for (size_t j; (j = next.fetch_add(1)) < jobs.size();) make(j);
      });
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < photos.size(); ++i)
      for (const auto& ph : photos[i])
        if (ph.empty()) {
          if (error) *error = "could not make the photos of point " + std::to_string(g.points[i].uid);
          return false;
        }
  }

  // Photo packs and their index: all photos of a point in one pack.
  std::vector<ByteWriter> packs(kPhotoPacks);
  ByteWriter idx;
  idx.i32(static_cast<int32_t>(g.points.size()));
  for (size_t i = 0; i < g.points.size(); ++i) {
    // Points are dealt out over the packs in turn: point 250 goes to pack 50, which is file 68,
    // pb51.bin.
    const size_t pack = i % kPhotoPacks;
    idx.i32(g.points[i].uid);
    idx.u8(static_cast<uint8_t>(kFirstPhotoPack + pack));
    idx.u8(static_cast<uint8_t>(photos[i].size()));
    for (const auto& ph : photos[i]) {
      idx.i32(static_cast<int32_t>(ph.size()));
      // The offset is the pack's size before the photo is added, so this line must stay ahead of
      // the append.
      idx.i32(static_cast<int32_t>(packs[pack].size()));
      packs[pack].bytes(ph);
    }
    if (photos[i].empty()) {
      idx.i32(0);
      idx.i32(0);
    }
  }
  // All packs are stored, even those that stay empty because the guide has fewer points than there
  // are packs.
  for (int k = 0; k < kPhotoPacks; ++k) out[dataFileName(kFirstPhotoPack + k)] = packs[static_cast<size_t>(k)].take();
  out[dataFileName(17)] = idx.take();

  ByteWriter lang;
  for (int l = 0; l < 4; ++l) {
    int32_t named = 0;
    // Counts the points that have a name, in text language order and not in the file order used
    // below.
    for (const Point& p : g.points) named += p.names.at(l).empty() ? 0 : 1;
    lang.i32(named);
  }
  out[dataFileName(1)] = lang.take();
  out[dataFileName(2)] = attributesCommon();
  for (int f = 0; f < 4; ++f) {
    // f follows the file numbers and l the texts: f 2 is "fr", so files 5, 9 and 15 get language
    // index 3.
    const int l = languageOfCode(kCodes[f]);
    out[dataFileName(3 + f)] = attributeNames(l);
    out[dataFileName(7 + f)] = markerNames(g, l);
    out[dataFileName(13 + f)] = markerSD(g, l);
  }
  out[dataFileName(11)] = markersCommon(g);
  out[dataFileName(12)] = markersScommon(g);
  return true;
}

}  // namespace tvpack
