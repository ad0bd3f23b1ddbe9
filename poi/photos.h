// The pictures of the points of interest: the gallery of the open point (the photos
// of the guide's photo packs, then the ones the user downloaded), the download of
// one photo from the photo service, and the list thumbnails with their cache.
//
// Photo k of a point has the code ma::flickrImg[k]. Codes 0 .. pack count - 1 are
// photos of the packs (intro::pop: bytes [pos[k], pos[k] + siz[k]) of the pack file
// intro::binN[filenum]); the later ones can be downloaded into the point's folder
// data folder + "_photos/" + uid + "/", as code + ".jpg". At most 10 photos take
// part in the gallery (slots intro::img). A code that names anything but a plain
// file in that folder ("..", a separator, an absolute path, control characters) is
// refused before it becomes a path or an address: its photo counts as missing and
// cannot be downloaded.
//
// Thumbnails: the point's first pack photo scaled into a w x w box, kept in
// Marker::thumb and cached in intro::thumbsPath + uid + ".png" (JPEG bytes despite
// the name). Everything runs on the main thread; the gallery, the download and the
// thumbnails are resumable tasks owned by the main controller (ma::mApp).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/task.h"
#include "platform/render/texture.h"

namespace Tilvar {
class Marker;
}

namespace mh {

// Photos in the gallery, at most.
constexpr int kMaxGalleryImages = 10;

// Colour buffer of ScaleTexture, reused while its length fits.
inline std::vector<plat::Color> cols;
// The running gallery task; a new gallery stops the last one.
inline plat::TaskHandle galleryTask;

// The point's download folder (ending in "/"); "" for an own pin or a helper marker.
std::string photoFolder(const Tilvar::Marker& m);
// True when `code` names a plain file inside its folder.
bool photoCodeSafe(const std::string& code);
// folder + code + ".jpg", or "" for a code that is not safe or an empty folder.
std::string photoFile(const std::string& folder, const std::string& code);

// The scale (at most 1) at which a width x height photo is as large as the gallery
// ever draws it: fitted into the screen, in whichever orientation shows it larger.
// A downloaded photo is stored at this scale.
float shownScale(int width, int height);

// Shows the open point's first photo and, by bo, starts the gallery task: 0 the first
// photo only, 1 the gallery task only, 2 and 3 both, any other value neither.
void retrievePhotos(int bo);
// The gallery task: the pack photos after the first, then the downloaded ones; one
// picture, then a pause of 0.05 s. `pdi` is the point's download folder.
plat::Task lp(std::string pdi);
// The photo service address of a code: "-" and "@" become "/", "!" becomes "_", and
// the first three parts a/b/c give services host + a/b/c.jpg (the live host for codes
// containing "live"). "" when the code has fewer than three parts.
std::string repl6(std::string s);

// Starts the thumbnail task of list row `m` for a `w` x `w` box.
void retrieveThumb(Tilvar::Marker* m, float w);
// The thumbnail task; with `ex` the thumbnail is rebuilt even when m has one, and
// the cache file is not written. A cache file is kept only when its length equals
// the byte size of the point's first pack photo, and one that does not decode is
// built again. It leaves ma::texLength (the open point's photo count) alone.
plat::Task retrieveThumbTask(plat::Handle<Tilvar::Marker> m, float w, bool ex);
// A new texture of the target size (at least 1 x 1), without mipmaps: pixel (x, y)
// is `source` sampled bilinearly at u = x / targetWidth, v = y / targetHeight (texel
// centres at (i + 0.5) / size, the source's wrap mode at the edges).
plat::Handle<plat::Texture2D> ScaleTexture(const plat::Texture2D& source, int targetWidth, int targetHeight);

}  // namespace mh

namespace mg {

// Stores a downloaded photo as `file`: a picture no larger than a photo may be (its
// header says), scaled down to the largest size the gallery shows it at (mh::
// shownScale). False, with nothing written, for anything else.
bool storePhoto(const std::vector<uint8_t>& body, const std::string& file);
// Starts the download of photo `i` of the open point; `num` is the batch end.
void getF(int i, int num);
// The download: the photo service's answer for code i is stored (storePhoto) as
// code + ".jpg" in the point's folder; mg::flco counts
// it, and the batch's last photo sets ma::gotFlickr. An error, an answer that is not
// a picture, or no answer within kPhotoWaitSeconds of frame time sets
// ma::flickrFailed and writes nothing.
plat::Task getFTask(int i, int num);
constexpr double kPhotoWaitSeconds = 15.0;

}  // namespace mg
