/*
 * Decodes the whole file into memory, resizes it, encodes it again and only then replaces the
 * original, so a failure in an earlier step leaves the file as it was.
 */
#include "platform/native/image_scaler.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/codec/image.h"
#include "platform/device/file_write.h"

namespace plat::native {

bool scaleImageFile(const std::string& path, float scale, codec::PictureLimit limit) {
  // Written as a negation so that NaN is refused too.
  if (!(scale > 0) || !std::isfinite(scale)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  codec::Image img;
  if (!codec::decodeImage(bytes.data(), bytes.size(), img, limit)) return false;
  // Keeps each side at one pixel or more: 3 * 0.1 rounds to 0 and becomes 1.
  int w = std::max(1, static_cast<int>(std::lround(img.width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(img.height * scale)));
  if (w != img.width || h != img.height) img = codec::resizeBilinear(img, w, h);
  std::vector<uint8_t> out;
  std::string ext = std::filesystem::path(path).extension().string();
  // tolower() is undefined for negative char values, hence the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool ok = ext == ".png" ? codec::encodePng(img, out) : codec::encodeJpeg(img, codec::kDefaultJpegQuality, out);
  if (!ok) return false;
  return replaceFile(path, out.data(), out.size(), path + ".part");
}

}  // namespace plat::native
