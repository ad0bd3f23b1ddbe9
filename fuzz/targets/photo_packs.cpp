// The photo packs "pb*.bin" as a point's page and its list row read them: the photo
// index ("photos_basic.idx") names the first point's photos in the first pack, whose
// gallery is built (the first photo at once, the others by the gallery task, then
// the downloaded photo of its second code), and the list thumbnail is made from the
// first photo or read from its cache file. Input: four pieces (fuzz_target.h), the
// index, the pack, the thumbnail cache file and the downloaded photo.
//
// An input whose listed photos claim more than 1024 x 1024 pixels is left out: the
// pictures target reads such pictures, and decoding them under the sanitizers is slow.
#include <filesystem>

#include "fuzz/fuzz_target.h"
#include "platform/codec/image.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/task.h"
#include "poi/photos.h"
#include "startup/intro.h"
#include "state/notices.h"
#include "support/marker_rig.h"

namespace {

bool listsLargePictures(const intro::Pop& p, std::string_view pack) {
  for (size_t k = 0; k < p.pos.size() && k < p.siz.size(); ++k) {
    if (p.pos[k] < 0 || p.siz[k] <= 0 || static_cast<size_t>(p.pos[k]) >= pack.size()) continue;
    const size_t n = std::min(static_cast<size_t>(p.siz[k]), pack.size() - static_cast<size_t>(p.pos[k]));
    int w = 0, h = 0;
    if (plat::codec::pictureSize(reinterpret_cast<const uint8_t*>(pack.data()) + p.pos[k], n, w, h) &&
        static_cast<int64_t>(w) * h > 1024 * 1024)
      return true;
  }
  return false;
}

}  // namespace

TARVOLEN_FUZZ_TARGET(photo_packs) {
  const std::vector<std::string_view> in = tvfuzz::pieces(data, size, 4);
  markerrig::Rig rig(-180, 180, 60);
  const std::string dir = tvfuzz::freshGuideFolder("photo_packs");
  notices::reset();
  tvfuzz::writeFile(dir + intro::binN[intro::kPhotoIndex], in[0]);
  tvfuzz::writeFile(dir + intro::binN[intro::kFirstPack], in[1]);
  intro::readImageData();
  if (intro::pop.empty() || listsLargePictures(intro::pop[0], in[1])) return 0;
  const int uid = intro::pop[0].id;
  intro::thumbsPath = dir + "_thumbsCache/";
  if (!in[2].empty()) tvfuzz::writeFile(intro::thumbsPath + std::to_string(uid) + ".png", in[2]);
  ma::flickrImg = {"1-2-0", "1-2-1", "1-2-2"};
  ma::flickrCount = 3;
  if (!in[3].empty()) tvfuzz::writeFile(dir + "_photos/" + std::to_string(uid) + "/1-2-1.jpg", in[3]);

  rig.addType(4);
  rig.addPoint(uid, 4, 1, 45);
  Tilvar::Marker* point = rig.map->CreateMarker<Tilvar::Marker>("p", {1, 45}, plat::SceneObject::create("p"));
  point->uid = uid;
  ma::mak = plat::handleOf(point);
  intro::img.assign(mh::kMaxGalleryImages, {});
  mh::retrievePhotos(3);
  for (int i = 0; i < 40 && !mh::galleryTask.done(); ++i) plat::FrameLoop::step(0.1);
  mh::retrieveThumb(point, 100);
  for (int i = 0; i < 10 && plat::Tasks::count() > 0; ++i) plat::FrameLoop::step(0.1);
  mh::galleryTask.stop();
  plat::Tasks::stopAll();
  ma::mak.reset();
  intro::img.assign(mh::kMaxGalleryImages, {});
  intro::pop.clear();
  return 0;
}
