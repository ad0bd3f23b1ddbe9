/*
 * Turns raw place entries into unique names and sorts a name list in a separate step; building
 * leaves the names in first-seen order.
 */
#include "startup/data/place_names.h"

#include <algorithm>
#include <unordered_set>

#include "platform/codec/text.h"
#include "startup/data/data_file_io.h"

namespace placenames {

void buildList(const std::vector<std::string>& raw, std::vector<std::string>& sorted) {
  sorted.clear();
  std::unordered_set<std::string> seen;
  auto add = [&](std::string name) {
    if (seen.insert(name).second) sorted.push_back(std::move(name));
  };
  for (const std::string& entry : raw) {
    // Blanks go before the split, so "X, North" and "X,North" give the same name, and "New Town"
    // becomes "NewTown".
    std::string joined = datafile::replaceAll(entry, " ", "");
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
      size_t comma = joined.find(',', start);
      parts.push_back(joined.substr(start, comma == std::string::npos ? std::string::npos
                                                                      : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (parts.size() > 1) {
      // "X,North,South" has three parts and adds "North" and "South"; the leading "X" is skipped.
      for (size_t i = 1; i < parts.size(); ++i) add(std::move(parts[i]));
    } else {
      add(std::move(joined));
    }
  }
}

void sortList(std::vector<std::string>& names) {
  // Names that differ only in case compare as equal, and the stable sort keeps them in their
  // earlier order.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return plat::codec::compareText(a, b, "", plat::codec::CaseMode::Ignore) < 0;
  });
}

}  // namespace placenames
