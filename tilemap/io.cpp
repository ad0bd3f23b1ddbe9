#include "tilemap/io.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/codec/image.h"
#include "platform/device/application.h"

namespace {

constexpr uint64_t kEntryBytes = 13;

int32_t readI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Tiles are 256 x 256; a picture claiming more than this many pixels is refused
// rather than allocated.
constexpr size_t kMaxTilePixels = 2048u * 2048u;

bool decodeInto(plat::Texture2D& tt, const uint8_t* data, size_t size) {
  plat::codec::Image img;
  return plat::codec::decodeImage(data, size, img, kMaxTilePixels) &&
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
  const std::string path = plat::Application::persistentDataPath() + "/" + fn;
  if (!readBin(path)) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  auto f = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (f->is_open()) fst = std::move(f);
}

bool io::readBin(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return true;  // missing: nothing is read
  std::ifstream in(file, std::ios::binary);
  const uint64_t size = std::filesystem::file_size(file, ec);
  forgetIndex();
  // Offsets are int32, so a package cannot be longer than the largest of them.
  if (!in || ec || size < 4 || size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;

  uint8_t head[4];
  if (!in.read(reinterpret_cast<char*>(head), 4)) return false;
  const int32_t count = readI32(head);
  const uint64_t imagesStart = 4 + kEntryBytes * static_cast<uint64_t>(count < 0 ? 0 : count);
  if (count < 0 || imagesStart > size) return false;

  std::vector<uint8_t> raw(static_cast<size_t>(imagesStart - 4));
  if (!raw.empty() && !in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
    return false;

  std::vector<map> index(static_cast<size_t>(count));
  int64_t previous = static_cast<int64_t>(imagesStart);
  for (size_t k = 0; k < index.size(); ++k) {
    const uint8_t* e = raw.data() + kEntryBytes * k;
    map& m = index[k];
    m.zoom = e[0];
    m.x = readI32(e + 1);
    m.y = readI32(e + 5);
    m.tilePos = readI32(e + 9);
    // Each image starts inside the image part, at or after the one before it.
    if (m.tilePos < previous || static_cast<uint64_t>(m.tilePos) > size) return false;
    previous = m.tilePos;
  }
  ccc = count;
  mp = std::move(index);
  mapSize = static_cast<int>(size);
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
      // is a tile the package lacks.
      if (size > 0 && static_cast<size_t>(fst->gcount()) == size && decodeInto(tt, barray.data(), size)) {
        setOriginMark(tt, TileOrigin::Package);
        return true;
      }
      break;
    }
  }
  return decodePlaceholder(tt);
}

void io::close() {
  if (fst) fst->close();
  fst.reset();
}
