// Tile-cache folder upkeep, and two folder operations kept with it.
//
// The tile-cache folder `intro::wmsPath` ("_wmsCache/" in the data folder) holds
// tile pictures named by their tile address plus ".jpg", listed oldest first with
// their sizes in the little-endian file "log": int32 count, then per entry the name
// (a 7-bit variable-length byte count, then UTF-8) and an int32 size in bytes.
//
// The log operations are members of `intro` (declared in startup/intro.h, defined
// in wms_cache.cpp): `makeNewWmsLog` makes an empty log when there is none,
// `checkWMS` reads the log at start and deletes the oldest pictures while the listed
// ones exceed `intro::wmsLimit` MiB, `writeWmsLog` writes the list back at quit
// (through a temporary file renamed over the old one). Names that would reach
// outside the folder are refused.
#pragma once

#include <string>

namespace mg {
// The size of the files directly in `dir` (not in its subfolders), in whole MiB as
// the single-precision quotient truncated toward zero; 0 for a missing folder.
int getDirSize(const std::string& dir);
// Empties the tile-cache folder: deletes every file in it (the log too), empties
// intro::wmsFile and intro::wmsSize, makes a new empty log and stores the folder's
// size in intro::wmsDirSize. Nothing happens while the folder is not known.
void cleanWmsDir();
}  // namespace mg

namespace mh {
// Deletes every file directly in `dir` (subfolders stay); with `deldir` the folder
// itself too, when it then holds nothing. A missing folder is left alone.
void deleteDirContent(const std::string& dir, bool deldir);
}  // namespace mh
