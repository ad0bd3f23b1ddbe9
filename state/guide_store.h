// The guide fields of the store: the point table and the indexes into the record,
// description and photo files, attributes, categories and place names. Class-wide
// fields of `intro`, filled by the readers (guide_readers.cpp) and read directly by
// the main scene.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "state/intro_records.h"

struct introGuideStore {
  static inline std::vector<introRecords::Markers> markers;
  static inline std::unordered_map<int, int> Mhash2;  // uid -> index in markers
  static inline std::vector<int> latest;               // uids new in this data version
  static inline std::vector<introRecords::Pop> pop;
  static inline std::vector<introRecords::Op> op;
  static inline std::vector<introRecords::SD> sd;
  static inline int llpos = 0;  // start of the place-name lists in the description file
  static inline std::vector<std::string> district, prefecture, province;  // sorted, unique
  static inline std::vector<std::string> _district, _prefecture, _province;  // raw, by index
  static inline std::vector<introRecords::Att> att;
  static inline std::vector<int> pos;  // one value per attribute
  static inline std::vector<introRecords::Category> category;
  static inline std::vector<plat::Handle<plat::Texture2D>> img;  // gallery slots
};
