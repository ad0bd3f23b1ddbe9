// An empty guide data store: the data-file table filled, every per-file flag
// cleared, the store the start scene's readers fill emptied and the texts and
// language state back at their defaults (the start-up tests and the fuzz targets
// start each case from it).
#pragma once

#include "startup/intro.h"
#include "startup/language_state.h"
#include "state/lang.h"

namespace tvtest {

inline void resetGuideStore() {
  intro::fillFileTable();
  intro::bins.assign(intro::kFileCount, false);
  intro::sif.assign(intro::kFileCount, false);
  intro::dif.assign(intro::kFileCount, false);
  intro::dataExists = false;
  intro::dt1 = {2024, 6, 15};
  intro::markers.clear();
  intro::Mhash2.clear();
  intro::latest.clear();
  intro::pop.clear();
  intro::op.clear();
  intro::sd.clear();
  intro::llpos = 0;
  intro::district.clear();
  intro::prefecture.clear();
  intro::province.clear();
  intro::_district.clear();
  intro::_prefecture.clear();
  intro::_province.clear();
  intro::att.clear();
  intro::pos.clear();
  intro::category.clear();
  intro::ls.clear();
  intro::mo.clear();
  intro::mhash1.clear();
  intro::idtable.clear();
  intro::reftable.clear();
  intro::mnames.clear();
  intro::maxMenu = 0;
  intro::menuTex.clear();
  intro::oldMenuTex = 0;
  intro::filt.clear();
  intro::fco = 0;
  intro::bar.clear();
  intro::bim.reset();
  intro::glang.assign(7, {});
  intro::offViews.clear();
  intro::_offViews.clear();
  gui1Shared::currentLaguage = 1;
  gui1Shared::la = {true, true, true, true};
  gui1Shared::lcount = {1, 1, 1, 1};
  gui1Shared::bimLoaded = false;
#define TV_RESET_TEXT(key, text) lang::key = text;
  TV_LANG_KEYS(TV_RESET_TEXT)
#undef TV_RESET_TEXT
  lang::rebuildLists();
}

}  // namespace tvtest
