#include "tilemap/io.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/codec/image.h"
#include "state/binary_reader.h"
#include "tilemap/tile_package.h"
#include "state/data_folder.h"
#include "state/picture_limits.h"

namespace {

constexpr int64_t kEntryBytes = 13;

// A tile picture claiming more than a tile's limit is refused rather than allocated.
bool decodeInto(plat::Texture2D& tt, const uint8_t* data, size_t size) {
  plat::codec::Image img;
  return plat::codec::decodeImage(data, size, img, picturelimits::kTile) &&
         plat::codec::moveIntoTexture(std::move(img), tt);
}

void forgetIndex() {
  io::ccc = 0;
  io::mp.clear();
  io::mapSize = 0;
}

bool decodePlaceholder(plat::Texture2D& tt) {
  if (!decodeInto(tt, io::bb.data(), io::bb.size())) return false;
  setOriginMark(tt, TileOrigin::Placeholder);
  return true;
}

}  // namespace

void io::loadMap(const std::string& fn) {
  close();
  const std::string path = datafolder::pathUnder(fn);
  if (!readBin(path)) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  auto f = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (f->is_open()) fst = std::move(f);
}

bool io::readBin(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return true;  // missing: nothing is read
  forgetIndex();
  BinaryReader r;
  // Offsets are int32, so a package cannot be longer than the largest of them.
  if (!r.open(file) || r.length() < 4 || r.length() > std::numeric_limits<int32_t>::max()) return false;
  const int32_t count = r.readInt32();
  if (!r.expectItems(count, kEntryBytes)) return false;

  const int64_t imagesStart = 4 + kEntryBytes * static_cast<int64_t>(count);
  std::vector<map> index(static_cast<size_t>(count));
  int64_t previous = imagesStart;
  for (map& m : index) {
    m.zoom = r.readByte();
    m.x = r.readInt32();
    m.y = r.readInt32();
    m.tilePos = r.readInt32();
    // Each image starts inside the image part, at or after the one before it.
    if (!r.ok() || m.tilePos < previous || m.tilePos > r.length()) return false;
    previous = m.tilePos;
  }
  ccc = count;
  mp = std::move(index);
  mapSize = static_cast<int>(r.length());
  return true;
}

bool io::retrieveTile(int zoom, int x, int y, plat::Texture2D& tt) {
  if (fst && fst->is_open()) {
    for (size_t k = 0; k < mp.size(); ++k) {
      const map& m = mp[k];
      if (m.zoom != zoom || m.x != x || m.y != y) continue;
      const int end = k + 1 < mp.size() ? mp[k + 1].tilePos : mapSize;
      const size_t size = static_cast<size_t>(end - m.tilePos);
      if (barray.size() < size) barray.resize(size);
      fst->clear();
      fst->seekg(m.tilePos);
      fst->read(reinterpret_cast<char*>(barray.data()), static_cast<std::streamsize>(size));
      // A short read (the file changed under us) or a picture that does not decode
      // is a tile the package lacks; a picture that was read but refused is told.
      const bool read = size > 0 && static_cast<size_t>(fst->gcount()) == size;
      if (read && decodeInto(tt, barray.data(), size)) {
        setOriginMark(tt, TileOrigin::Package);
        return true;
      }
      if (read) picturelimits::noteRefused(picturelimits::Use::Tile);
      break;
    }
  }
  return decodePlaceholder(tt);
}

void io::close() {
  if (fst) fst->close();
  fst.reset();
}

// What the start scene asks of the package reader.
namespace tilepackage {

void load(const std::string& fileName) { io::loadMap(fileName); }

void close() { io::close(); }

void setPlaceholder(const std::vector<uint8_t>& encodedPicture) {
  io::barray.assign(1, 0);
  io::bb = encodedPicture;
}

}  // namespace tilepackage
