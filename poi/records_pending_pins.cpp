#include "poi/records.h"

// Empty until the own pins' file reader exists: an own pin has no stored description.
std::string mg::getEntryDescription(int) { return ""; }
