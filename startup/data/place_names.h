// The place-name lists of the description file: raw entries by place number, and
// the sorted lists of unique names the place filter offers.
#pragma once

#include <string>
#include <vector>

namespace placenames {

// Fills `sorted` (emptied first) from the raw entries: blanks are removed, an entry
// of several comma-separated parts adds every part after the first, an entry of
// one part adds itself; each name at most once, in first-seen order.
void buildList(const std::vector<std::string>& raw, std::vector<std::string>& sorted);
// Sorts names by a case-insensitive comparison.
void sortList(std::vector<std::string>& names);

}  // namespace placenames
