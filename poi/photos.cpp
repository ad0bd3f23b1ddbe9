#include "poi/photos.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "mainscreen/ma.h"
#include "platform/codec/image.h"
#include "platform/device/file_write.h"
#include "platform/device/screen.h"
#include "platform/engine/time.h"
#include "platform/native/image_scaler.h"
#include "platform/net/http.h"
#include "startup/data/local_pictures.h"
#include "startup/download/progress.h"
#include "startup/intro.h"
#include "state/binary_reader.h"
#include "state/data_folder.h"
#include "state/list_fields.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "state/picture_limits.h"
#include "tilemap/marker.h"

namespace mh {

namespace {

using Tilvar::Marker;
namespace fs = std::filesystem;

bool isDir(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}
bool isFile(const std::string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

void destroyTexture(plat::Handle<plat::Texture2D>& t) {
  if (t) plat::Object::destroyAsset(t.get());
  t.reset();
}

void clearGallery() {
  auto& img = intro::img;
  if (img.size() < static_cast<size_t>(kMaxGalleryImages)) img.resize(kMaxGalleryImages);
  for (auto& t : img) destroyTexture(t);
}

// The photo index entry of a point; nullptr when it has none.
const intro::Pop* popOf(int uid, int* index = nullptr) {
  for (size_t i = 0; i < intro::pop.size(); ++i)
    if (intro::pop[i].id == uid) {
      if (index) *index = static_cast<int>(i);
      return &intro::pop[i];
    }
  return nullptr;
}

// Opens the pack file of a photo index entry; false when it has no such file.
bool openPack(const intro::Pop& p, BinaryReader& r) {
  const std::string path = datafolder::pathOfFile(p.filenum);
  return !path.empty() && r.open(path, 1);
}

// Reads photo k of the entry from its open pack into mh::bar; false when the entry
// lists no such photo or its bytes lie outside the file.
bool readPackPhoto(const intro::Pop& p, size_t k, BinaryReader& r) {
  if (k >= p.pos.size() || k >= p.siz.size() || p.siz[k] <= 0 || p.pos[k] < 0) return false;
  const int64_t pos = p.pos[k], siz = p.siz[k];
  if (pos + siz > r.length() || !r.seek(pos)) return false;
  if (bar.size() != static_cast<size_t>(siz)) bar.resize(static_cast<size_t>(siz));
  return r.readBytes(bar.data(), siz);
}

// A new texture holding the photo in mh::bar; none when it does not decode or its
// header claims more than a photo may be (noted for the user as a picture of `use`).
plat::Handle<plat::Texture2D> decodeBar(picturelimits::Use use) {
  auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
  if (tex->loadImage(bar, picturelimits::kPhoto)) return tex;
  plat::Object::destroyAsset(tex.get());
  picturelimits::noteRefused(use);
  return {};
}

// The picture file of code k of the open point loaded into slot k; false when the
// file is missing or does not load.
bool loadDownloaded(const std::string& pdi, int k) {
  if (k < 0 || k >= kMaxGalleryImages || static_cast<size_t>(k) >= ma::flickrImg.size()) return false;
  const std::string file = photoFile(pdi, ma::flickrImg[static_cast<size_t>(k)]);
  if (!isFile(file)) return false;
  auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
  if (!localpics::loadInto(localpics::fileUrl(file), *tex, picturelimits::Use::Photo)) {
    plat::Object::destroyAsset(tex.get());
    return false;
  }
  auto& slot = intro::img[static_cast<size_t>(k)];
  destroyTexture(slot);
  slot = tex;
  return true;
}

// A downloaded set whose first present file is empty was cut short: all its files go.
void dropDamagedDownloads(const std::string& pdi) {
  if (!isDir(pdi) || ma::flickrImg.empty()) return;
  for (const std::string& code : ma::flickrImg) {
    const std::string file = photoFile(pdi, code);
    if (!isFile(file)) continue;
    std::error_code ec;
    if (fs::file_size(file, ec) != 0 || ec) return;
    for (const std::string& c : ma::flickrImg)
      if (const std::string f = photoFile(pdi, c); !f.empty()) fs::remove(f, ec);
    return;
  }
}

Marker* openPoint() { return ma::mak.get(); }

plat::Component* taskOwner() { return ma::mApp.get(); }

// Texel (x, y) of a picture, y from the bottom, by the picture's wrap mode.
plat::Color texel(const plat::Texture2D& t, int x, int y) {
  const int w = t.width(), h = t.height();
  if (t.wrapMode == plat::TextureWrap::Repeat) {
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
  } else {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
  }
  const uint8_t* p = &t.pixels()[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

plat::Color mix(const plat::Color& a, const plat::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

plat::Color sampleBilinear(const plat::Texture2D& t, float u, float v) {
  const float fx = u * t.width() - 0.5f, fy = v * t.height() - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - x0, ty = fy - y0;
  const plat::Color low = mix(texel(t, x0, y0), texel(t, x0 + 1, y0), tx);
  const plat::Color high = mix(texel(t, x0, y0 + 1), texel(t, x0 + 1, y0 + 1), tx);
  return mix(low, high, ty);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The scale (at most 1) at which a width x height photo is as large as the gallery
// ever draws it: fitted into the screen, in whichever orientation shows it larger.
float shownScale(int width, int height) {
  const float a = static_cast<float>(plat::Screen::width()), b = static_cast<float>(plat::Screen::height());
  const float longer = std::max(a, b), shorter = std::min(a, b);
  if (!(shorter > 0) || width <= 0 || height <= 0) return 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float portrait = std::min(shorter / w, longer / h), landscape = std::min(longer / w, shorter / h);
  return std::min(1.0f, std::max(portrait, landscape));
}

std::string photoFolder(const Marker& m) {
  if (m.custom || m.cd) return "";
  return datafolder::pathUnder("_photos/" + std::to_string(m.uid) + "/");
}

bool photoCodeSafe(const std::string& code) {
  if (code.empty() || code.find("..") != std::string::npos) return false;
  return std::none_of(code.begin(), code.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

std::string photoFile(const std::string& folder, const std::string& code) {
  if (folder.empty() || !photoCodeSafe(code)) return "";
  return folder + code + ".jpg";
}

void retrievePhotos(int bo) {
  smFields::imgCount = 0;
  smFields::currentValue = 0;
  smFields::smoothValue = 0;
  ma::texLength = 0;
  Marker* m = openPoint();
  const std::string pdi = m ? photoFolder(*m) : "";
  galleryTask.stop();
  clearGallery();
  dropDamagedDownloads(pdi);
  if ((bo == 0 || bo == 2 || bo == 3) && m && !m->custom) {
    int index = 0;
    if (const intro::Pop* p = popOf(m->uid, &index)) {
      ma::texLength = p->num;
      ma::photoId = index;
    }
    if (ma::texLength > 0) {
      const intro::Pop& p = intro::pop[static_cast<size_t>(ma::photoId)];
      smFields::imgCount = ma::texLength;
      BinaryReader pack;
      plat::Handle<plat::Texture2D> first;
      if (openPack(p, pack) && readPackPhoto(p, 0, pack)) first = decodeBar(picturelimits::Use::Photo);
      if (first) intro::img[0] = first;
      else smFields::imgCount = 0;
    } else if (isDir(pdi)) {
      int present = 0;
      for (const std::string& code : ma::flickrImg)
        if (isFile(photoFile(pdi, code))) ++present;
      smFields::imgCount = ma::texLength = present;
      loadDownloaded(pdi, 0);
    }
  }
  if ((bo == 1 || bo == 2 || bo == 3) && taskOwner()) galleryTask = plat::Tasks::start(taskOwner(), lp(pdi));
  bar.clear();
  bar.shrink_to_fit();
}

plat::Task lp(std::string pdi) {
  const int fml = std::min({ma::flickrCount, kMaxGalleryImages, static_cast<int>(ma::flickrImg.size())});
  auto fileStep = [&pdi](int k) {
    if (!loadDownloaded(pdi, k)) return false;
    ++smFields::imgCount;
    ++ma::texLength;
    return true;
  };
  Marker* m = openPoint();
  const intro::Pop* entry = m && !m->custom ? popOf(m->uid) : nullptr;
  // An index entry that lists no photos is a point without pack photos.
  if (entry && entry->num == 0) entry = nullptr;
  if (entry && ma::texLength > 1) {
    const intro::Pop p = *entry;
    smFields::imgCount = std::min(ma::texLength, kMaxGalleryImages);
    BinaryReader pack;
    bool any = false;
    if (openPack(p, pack)) {
      for (int k = 1; k < smFields::imgCount; ++k) {
        if (!readPackPhoto(p, static_cast<size_t>(k), pack)) continue;
        plat::Handle<plat::Texture2D> tex = decodeBar(picturelimits::Use::Photo);
        bar.clear();
        if (!tex) continue;
        destroyTexture(intro::img[static_cast<size_t>(k)]);
        intro::img[static_cast<size_t>(k)] = tex;
        tex->markChanged();
        any = true;
        co_await plat::waitSeconds(0.05);
      }
    }
    pack.close();
    if (!any) smFields::imgCount = 0;
    if (!isDir(pdi)) co_return;
    for (int k = std::max(smFields::imgCount - 1, 0); k < fml; ++k)
      if (fileStep(k)) co_await plat::waitSeconds(0.05);
    flickrFull = true;
  } else if (!entry && isDir(pdi)) {
    // Downloaded photos of a point without pack photos: every file present is a page,
    // each in the slot of its code.
    int present = 0;
    for (int k = 0; k < fml; ++k)
      if (isFile(photoFile(pdi, ma::flickrImg[static_cast<size_t>(k)]))) ++present;
    smFields::imgCount = ma::texLength = present;
    for (int k = 1; k < fml; ++k)
      if (loadDownloaded(pdi, k)) co_await plat::waitSeconds(0.05);
  } else if (isDir(pdi)) {
    for (int k = 1; k < fml; ++k)
      if (fileStep(k)) co_await plat::waitSeconds(0.05);
  }
}

std::string repl6(std::string s) {
  const bool live = s.find("live") != std::string::npos;
  for (char& c : s) {
    if (c == '-' || c == '@') c = '/';
    else if (c == '!') c = '_';
  }
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = s.find('/', from)) != std::string::npos; from = at + 1)
    parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  if (parts.size() < 3) return "";
  std::string host = live ? maServiceAddresses::photoServerLive : maServiceAddresses::photoServer;
  if (!host.empty() && host.back() != '/') host += '/';
  return host + parts[0] + "/" + parts[1] + "/" + parts[2] + ".jpg";
}

void retrieveThumb(Marker* m, float w) {
  if (m && taskOwner()) plat::Tasks::start(taskOwner(), retrieveThumbTask(plat::handleOf(m), w, false));
}

plat::Task retrieveThumbTask(plat::Handle<Marker> hm, float w, bool ex) {
  Marker* m = hm.get();
  if (!m || (!ex && m->thumb) || m->custom) co_return;
  const std::string path = introDataFiles::thumbsPath + std::to_string(m->uid) + ".png";
  // The row's photo count stays local: ma::texLength counts the photos of the open
  // point, whose page may be showing while the list's thumbnails still load.
  const intro::Pop* found = popOf(m->uid);
  if (!found || found->num == 0 || found->siz.empty()) co_return;
  const intro::Pop p = *found;
  std::error_code ec;
  if (isFile(path) && static_cast<int64_t>(fs::file_size(path, ec)) != p.siz[0]) fs::remove(path, ec);
  if (isFile(path) && !ex) {
    BinaryReader cached;
    std::vector<uint8_t> bytes;
    auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
    if (cached.open(path, 1) && cached.readBytes(bytes, cached.length()) &&
        tex->loadImage(bytes, picturelimits::kThumbnail)) {
      destroyTexture(m->thumb);
      m->thumb = tex;
      co_await plat::waitSeconds(0.01);
      co_return;
    }
    // A cache file that does not decode is built again.
    plat::Object::destroyAsset(tex.get());
    cached.close();
    fs::remove(path, ec);
  }
  co_await plat::waitSeconds(0.01);
  m = hm.get();
  if (!m || p.siz[0] <= 0) co_return;
  BinaryReader pack;
  if (!openPack(p, pack) || !readPackPhoto(p, 0, pack)) co_return;
  pack.close();
  plat::Handle<plat::Texture2D> decoded = decodeBar(picturelimits::Use::Thumbnail);
  if (!decoded) co_return;
  const float ratio = static_cast<float>(decoded->width()) / static_cast<float>(decoded->height());
  const int tw = ratio > 1 ? static_cast<int>(w) : static_cast<int>(w * ratio);
  const int th = ratio > 1 ? static_cast<int>(w / ratio) : static_cast<int>(w);
  destroyTexture(m->thumb);
  m->thumb = ScaleTexture(*decoded, tw, th);
  destroyTexture(decoded);
  if (!ex && !isFile(path)) {
    std::vector<uint8_t> jpeg;
    if (plat::codec::encodeJpeg(plat::codec::imageOf(*m->thumb), plat::codec::kDefaultJpegQuality, jpeg))
      plat::replaceFile(path, jpeg.data(), jpeg.size());
  }
}

plat::Handle<plat::Texture2D> ScaleTexture(const plat::Texture2D& source, int targetWidth, int targetHeight) {
  const int tw = std::max(targetWidth, 1), th = std::max(targetHeight, 1);
  auto out = plat::makeAsset<plat::Texture2D>(tw, th);
  out->wrapMode = source.wrapMode;
  out->filterMode = source.filterMode;
  if (source.width() <= 0 || source.height() <= 0) return out;
  const size_t n = static_cast<size_t>(tw) * th;
  if (cols.size() != n) cols.resize(n);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      cols[static_cast<size_t>(y) * tw + x] =
          sampleBilinear(source, static_cast<float>(x) / tw, static_cast<float>(y) / th);
  // Rows of cols run from the bottom; the texture keeps its top row first.
  auto& px = out->mutablePixels();
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      const plat::Color& c = cols[static_cast<size_t>(y) * tw + x];
      uint8_t* p = &px[(static_cast<size_t>(th - 1 - y) * tw + x) * 4];
      p[0] = toByte(c.r);
      p[1] = toByte(c.g);
      p[2] = toByte(c.b);
      p[3] = toByte(c.a);
    }
  out->markChanged();
  return out;
}

}  // namespace mh

namespace mg {

bool storePhoto(const std::vector<uint8_t>& body, const std::string& file) {
  int width = 0, height = 0;
  if (file.empty() || !plat::codec::pictureSize(body.data(), body.size(), width, height) ||
      !plat::codec::fitsLimit(width, height, picturelimits::kPhoto))
    return false;
  // Written under a temporary name, scaled there by the platform's scaler (which
  // decodes it, so a damaged picture fails here) and renamed into place.
  const std::string part = file + ".download";
  bool stored = plat::replaceFile(part, body.data(), body.size()) &&
                plat::native::scaleImageFile(part, mh::shownScale(width, height), picturelimits::kPhoto);
  std::error_code ec;
  if (stored) {
    std::filesystem::rename(part, file, ec);
    stored = !ec;
  }
  if (!stored) std::filesystem::remove(part, ec);
  return stored;
}

void getF(int i, int num) {
  if (plat::Component* owner = ma::mApp.get()) plat::Tasks::start(owner, getFTask(i, num));
}

plat::Task getFTask(int i, int num) {
  auto fail = [] {
    gui1Progress::hideProgress();
    ma::gettingFlickr = false;
    ma::flickrFailed = true;
  };
  Tilvar::Marker* m = ma::mak.get();
  const std::string folder = m ? mh::photoFolder(*m) : "";
  if (folder.empty() || i < 0 || static_cast<size_t>(i) >= ma::flickrImg.size()) {
    fail();
    co_return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string listed = ma::flickrImg[static_cast<size_t>(i)];
  const std::string file = mh::photoFile(folder, listed);
  std::string code = listed;
  // On a phone the size suffix ("!" and a letter) is left off the request.
  if (!ma::istablet && code.size() >= 2 && code.substr(code.size() - 2).find('!') != std::string::npos)
    code.resize(code.size() - 2);
  const std::string url = file.empty() ? "" : mh::repl6(code);
  if (url.empty()) {
    fail();
    co_return;
  }
  plat::net::HttpRequest request = plat::net::HttpRequest::get(url);
  gui1Progress::showProgress(std::to_string(i) + "/" + std::to_string(num - 1), "");
  const double start = plat::Time::timeAsDouble();
  co_await plat::waitUntil([&] { return request.isDone() || plat::Time::timeAsDouble() - start >= kPhotoWaitSeconds; });
  if (!request.isDone()) request.abort();
  // An answer that is no picture, or larger than a photo may be, is refused and never
  // stored (the caller tells the user).
  if (request.hasError() || !storePhoto(request.bytes(), file)) {
    fail();
    co_return;
  }
  ++flco;
  if (num == i + 1) {
    ma::gettingFlickr = false;
    mh::flickrFull = true;
    ma::gotFlickr = true;
  }
  gui1Progress::hideProgress();
}

}  // namespace mg
