// Operations of the point pages, the records and toolbar, the main menu and the map
// tools that the main screen's frame step and back chain call. Their bodies come
// with that work; until then they do nothing (a query answers false).
#pragma once

#include <string>

namespace Tilvar {
class Marker;
}

namespace mh {

// Record, description, photos and category picture of ma.mak; `mode` 3 is a page
// opened again on the way back.
void fillImagesAndDescription(int mode, bool fromTap);
// Puts the saved material back on the highlighted tapped marker.
void restoreMaterial();
// Starts loading the thumbnail of a list row at `width` pixels.
void retrieveThumb(Tilvar::Marker* m, float width);
// Reloads the gallery of the open point.
void retrievePhotos(int mode);

}  // namespace mh

namespace mg {

// Downloads online photo `index` of the open point with batch bound `bound`.
void getF(int index, int bound);

}  // namespace mg
