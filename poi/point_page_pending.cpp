#include "mainscreen/ma.h"
#include "poi/point_page_pending.h"

// Empty until the point pages, records and toolbar, main menu and map tools exist.
void mh::fillImagesAndDescription(int, bool) {}
void mh::restoreMaterial() {}
void mh::retrieveThumb(Tilvar::Marker*, float) {}
void mh::retrievePhotos(int) {}
void mg::getF(int, int) {}
void mg::checkPinAdded() {}
bool mg::isPin() { return false; }
void mg::removeEntry(int) {}
void mg::addEntry(int, const std::string&, const std::string&, float, float) {}
void ma::startSearch() {}
