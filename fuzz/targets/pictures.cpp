// A picture as every use of the program reads one: a map tile from the network (the
// picture requests of the tile downloader) and from the offline package, a photo
// downloaded from the photo service (stored scaled as the gallery shows it, then
// loaded into the gallery), a cached list thumbnail, the in-app message's picture,
// a background, a menu picture and a marker icon from the data folder. Each use
// checks the picture's header against its limit before it decodes anything.
//
// Pictures claiming more than 1024 x 1024 pixels only go through the uses whose
// limits refuse them (tiles, thumbnails, menu pictures, icons): the photo and screen
// uses take such pictures, and decoding them again and again under the fuzzer's
// sanitizers is slow without reaching code that a smaller picture does not.
#include "fuzz/fuzz_target.h"
#include "platform/codec/image.h"
#include "platform/net/http.h"
#include "platform/render/texture.h"
#include "poi/photos.h"
#include "startup/data/local_pictures.h"
#include "startup/intro.h"
#include "state/notices.h"
#include "state/picture_limits.h"
#include "support/test_images.h"
#include "support/tile_package_bytes.h"
#include "tilemap/io.h"
#include "tilemap/tile_package.h"

namespace {

using picturelimits::Use;

// A texture loaded through the picture requests the tile downloader and the message
// make (file addresses read on the transfer thread, decoded in its pool).
void request(const std::string& url, plat::codec::PictureLimit limit) {
  plat::net::HttpRequest r = plat::net::HttpRequest::getImage(url, limit);
  if (!r.wait(10)) return;
  plat::Texture2D tex(1, 1);
  (void)r.loadInto(tex);
  if (plat::Handle<plat::Texture2D> t = r.texture()) plat::Object::destroyAsset(t.get());
}

}  // namespace

TARVOLEN_FUZZ_TARGET(pictures) {
  static const std::string placeholder = tvtest::solidPng(2, 2, 90);
  const std::string dir = tvfuzz::freshGuideFolder("pictures");
  notices::reset();
  const std::string picture(reinterpret_cast<const char*>(data), size);
  const std::string file = dir + "picture";
  tvfuzz::writeFile(file, data, size);
  const std::string url = localpics::fileUrl(file);
  int w = 0, h = 0;
  const bool large = !plat::codec::pictureSize(data, size, w, h) || static_cast<int64_t>(w) * h > 1024 * 1024;

  // Tiles: online, and in the offline package.
  request(url, picturelimits::kTile);
  tilepackage::setPlaceholder(std::vector<uint8_t>(placeholder.begin(), placeholder.end()));
  tvfuzz::writeFile(dir + intro::binN[intro::kMap], tvtest::packageBytes({{12, 2048, 1400, picture}}));
  tilepackage::load(intro::binN[intro::kMap]);
  plat::Texture2D tile(1, 1);
  io::retrieveTile(12, 2048, 1400, tile);
  tilepackage::close();

  // The data folder's pictures; a thumbnail from its cache file.
  plat::Texture2D tex(1, 1);
  for (Use use : {Use::MenuPicture, Use::MarkerIcon}) (void)localpics::loadInto(url, tex, use);
  (void)tex.loadImage(data, size, picturelimits::kThumbnail);
  if (large) return 0;
  (void)localpics::loadInto(url, tex, Use::Background);
  request(url, picturelimits::kMessagePicture);

  // A downloaded photo: stored scaled, then shown from its file.
  const std::string stored = dir + "1-2-3.jpg";
  if (mg::storePhoto(std::vector<uint8_t>(data, data + size), stored))
    (void)localpics::loadInto(localpics::fileUrl(stored), tex, Use::Photo);
  return 0;
}
