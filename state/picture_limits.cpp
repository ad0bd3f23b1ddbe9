/*
 * Gives each picture use its size limit and user message, and posts that message when a picture is
 * refused.
 */
#include "state/picture_limits.h"

#include "state/notices.h"

namespace picturelimits {

PictureLimit limitOf(Use use) {
  switch (use) {
    case Use::Tile: return kTile;
    case Use::Photo: return kPhoto;
    case Use::Thumbnail: return kThumbnail;
    case Use::MessagePicture: return kMessagePicture;
    case Use::Background: return kBackground;
    case Use::MenuPicture: return kMenuPicture;
    case Use::MarkerIcon: return kMarkerIcon;
  }
  // Reached only by values outside the enum; with no default label, compilers can warn of a use
  // left out.
  return {};
}

std::string noticeText(Use use) {
  switch (use) {
    case Use::Tile: return "A map tile could not be shown.";
    case Use::Photo: return "A photo could not be shown.";
    case Use::Thumbnail: return "A list picture could not be shown.";
    case Use::MessagePicture: return "The message's picture could not be shown.";
    case Use::Background: return "A background picture could not be shown.";
    case Use::MenuPicture: return "A menu picture could not be shown.";
    case Use::MarkerIcon: return "A map icon could not be shown.";
  }
  // notices::post ignores an empty text.
  return "";
}

// The text depends on the use alone, so ten tiles refused in one visit give one notice.
void noteRefused(Use use) { notices::post(noticeText(use)); }

}  // namespace picturelimits
