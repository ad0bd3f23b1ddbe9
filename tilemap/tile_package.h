// What the start-up steps need of the offline tile package reader (tilemap/), in a
// form that does not depend on how that reader is shaped. The tile code defines
// these in tilemap/io.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tilepackage {

// Opens the offline tile package `fileName` of the data folder (io::loadMap).
void load(const std::string& fileName);
// Closes the open package stream, if any (at quit).
void close();
// Hands over the placeholder tile picture and resets the read buffer (at creation).
void setPlaceholder(const std::vector<uint8_t>& encodedPicture);

}  // namespace tilepackage
