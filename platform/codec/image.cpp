#include "platform/codec/image.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_image.h"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace plat::codec {

bool decodeImage(const uint8_t* data, size_t size, Image& out, size_t maxPixels) {
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return false;
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp)) return false;
  if (w <= 0 || h <= 0 || static_cast<size_t>(w) * static_cast<size_t>(h) > maxPixels) return false;
  unsigned char* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
  if (!px) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

namespace {
void appendBytes(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* b = static_cast<uint8_t*>(data);
  v->insert(v->end(), b, b + size);
}
bool valid(const Image& img) {
  return img.width > 0 && img.height > 0 &&
         img.rgba.size() == static_cast<size_t>(img.width) * img.height * 4;
}
}  // namespace

bool encodePng(const Image& img, std::vector<uint8_t>& out) {
  if (!valid(img)) return false;
  out.clear();
  return stbi_write_png_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(),
                                img.width * 4) != 0;
}

bool encodeJpeg(const Image& img, int quality, std::vector<uint8_t>& out) {
  if (!valid(img)) return false;
  out.clear();
  return stbi_write_jpg_to_func(appendBytes, &out, img.width, img.height, 4, img.rgba.data(),
                                quality) != 0;
}

}  // namespace plat::codec
