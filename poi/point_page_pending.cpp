#include "mainscreen/ma.h"
#include "poi/point_page_pending.h"

// Empty until the point pages, records and toolbar, main menu and map tools exist.
void mg::checkPinAdded() {}
bool mg::isPin() { return false; }
void mg::removeEntry(int) {}
void mg::addEntry(int, const std::string&, const std::string&, float, float) {}
void ma::startSearch() {}
