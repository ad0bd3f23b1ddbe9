// The category menu tree, the marker types and the menu picture slots: class-wide
// fields of `intro`, rebuilt by intro::readMenu (menu_reader.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "state/intro_records.h"

struct introMenuTree {
  static constexpr int kNameSlots = 60;

  static inline std::vector<introRecords::SubMenu1> ls;
  static inline std::vector<introRecords::mObject> mo;
  static inline std::unordered_map<int, int> mhash1;  // marker type id -> index in mo
  static inline std::vector<int> idtable;             // distinct point types, first-seen order
  static inline std::vector<int> reftable;            // reference numbers whose icons were loaded
  static inline std::vector<introRecords::mNames> mnames;           // kNameSlots slots once created
  static inline int maxMenu = 0;                      // only grows
  static inline std::vector<plat::Handle<plat::Texture2D>> menuTex;
  static inline int oldMenuTex = 0;
  static inline std::vector<std::array<int, 2>> filt;  // fco rows: {filc, marker type}
  static inline int fco = 0;
  static inline std::vector<uint8_t> bar;  // unpacking buffer, emptied after use
  // Start-screen background picture from the menu package.
  static inline plat::Handle<plat::Texture2D> bim;
  // Letter-replacement pairs {from, to} of the search, from the "tones" section.
  static inline std::vector<std::array<std::string, 2>> glang;
};
