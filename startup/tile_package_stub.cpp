// Stand-in for the offline tile package reader until the tile code provides
// tilepackage::load, close and setPlaceholder (it replaces this file).
#include "startup/tile_package.h"

namespace tilepackage {

void load(const std::string&) {}
void close() {}
void setPlaceholder(const std::vector<uint8_t>&) {}

}  // namespace tilepackage
