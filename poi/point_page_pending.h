// Operations of the point pages, the records and toolbar, the main menu and the map
// tools that the main screen's frame step and back chain call. Their bodies come
// with that work; until then they do nothing (a query answers false).
#pragma once

#include <string>

namespace mg {

// Polls the own-pin name prompt.
void checkPinAdded();
// An own pin lies under ma.tq.
bool isPin();
// Removes and adds an own pin in the own pins file.
void removeEntry(int id);
void addEntry(int id, const std::string& name, const std::string& description, float lon, float lat);

}  // namespace mg
