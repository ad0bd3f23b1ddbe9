// The largest picture the program takes for each use, and the notices that tell
// the user when a picture was refused.
//
// Every picture that comes from the network or the data folder is checked against
// the limit of its use from its header, before any pixel buffer exists: the decoder
// makes a buffer of the size a header claims (RGBA, 4 bytes a pixel) before it reads
// a pixel, so a JPEG of a few hundred bytes claiming 16384 x 16384 would cost 1 GB
// and more. The limits follow what the program shows: the longest screen side of
// any device profile is 1920 pixels (tablet), a page or full-screen picture is drawn
// fitted into the screen, list and map pictures into a few button units.
//
// A refused picture is neither shown nor stored. Its use is noted here, and the
// main screen's frame step tells the user in a toast (state/notices.h: one per use
// and visit of the main scene), so a picture that is missing never goes unexplained.
#pragma once

#include <string>

#include "platform/codec/image.h"

namespace picturelimits {

using plat::codec::PictureLimit;

// Map tiles are drawn 256 x 256; servers of double-resolution tiles send 512 x 512.
inline constexpr PictureLimit kTile{512, 512};
// Photos of a point (photo packs, downloaded photos): fitted into the screen, at
// most 1920 pixels; twice that leaves room for any photo a guide ships. A downloaded
// photo is stored scaled down to the largest size the gallery draws it at.
inline constexpr PictureLimit kPhoto{4096, 4096};
// Cached list thumbnails: made to fit 2.5 button units, under 500 pixels on every
// screen the program supports.
inline constexpr PictureLimit kThumbnail{1024, 1024};
// The in-app message's picture: fitted into the screen, like a photo.
inline constexpr PictureLimit kMessagePicture{4096, 4096};
// Backgrounds of the start screen, the menus and the category pages: the screen.
inline constexpr PictureLimit kBackground{4096, 4096};
// Pictures of the menu entries (buttons; 128 pixels in the packages, with tablet
// variants) and the filter window.
inline constexpr PictureLimit kMenuPicture{1024, 1024};
// Marker icons on the map and beside names (64 and 32 pixels in the packages).
inline constexpr PictureLimit kMarkerIcon{512, 512};

// What a picture is for; each use has its limit and its notice.
enum class Use { Tile, Photo, Thumbnail, MessagePicture, Background, MenuPicture, MarkerIcon };

// The limit of a use (the constants above).
PictureLimit limitOf(Use use);

// A picture of `use` was refused (too large, or not a picture at all): its notice
// is posted for the user.
void noteRefused(Use use);

// The notice's text of a use.
std::string noticeText(Use use);

}  // namespace picturelimits
