// Operations of `mh` that the start scene calls: the category-filter and favourite
// preferences, the start-screen background picture, and the local version list.
// `mh` is a namespace reopened by every folder that adds operations to it; the
// list of all of them and their homes is mainscreen/mh.h.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/render/texture.h"
#include "state/mh_prefs.h"

namespace mh {

// Restores the filter flag of each marker type of intro::mo from "flt" + index.
void readFilters();
// storeFilters and storeHeartAndPoints2: state/mh_prefs.h.
// Replaces `bim` with the menu picture `file` of "_mdata/menu/" (empty when the
// picture does not load) and sets gui1::bimLoaded accordingly. `bim` is a
// class-wide field: inside an open picture batch it is filled when the batch closes.
void loadBim(plat::Handle<plat::Texture2D>& bim, const std::string& file);

// Reads the local version list "crc.bin" (the data-server client defines it).
void readCrc();

}  // namespace mh
