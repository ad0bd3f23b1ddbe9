// The hits of a name search as rows (type icon and name, distance, direction arrow,
// rating): in the search window (panels::searchWindow, a toolbar search, ma.mrk) and
// in the search-results list that stands in for the category list after a search
// from the main menu (ma.mark). A tap on a row opens the point's page.
#pragma once

#include <string>

namespace Tilvar {
class Marker;
}

namespace searchpanel {

// The search-results list's rows (the category list calls it while ma.showSearch2
// is set); true when a row opened a point (the list goes on drawing its rows).
bool resultsList();

// A hit's name as its row shows it: cut to its first 30 (screen width below 321),
// 48 (below 481) or 39 characters on a portrait screen, whole in landscape.
std::string rowName(const std::string& name, int screenWidth, int screenHeight);

}  // namespace searchpanel
