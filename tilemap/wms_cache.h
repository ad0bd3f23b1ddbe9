// Tile-cache folder upkeep, and two folder operations kept with it.
//
// The tile-cache folder `wmsPath` ("_wmsCache/" in the data folder) holds
// tile pictures named by their tile address plus ".jpg", listed oldest first with
// their sizes in the little-endian file "log": int32 count, then per entry the name
// (a 7-bit variable-length byte count, then UTF-8) and an int32 size in bytes.
//
// The log operations (Tilvar::wmsCache, below; the start scene's controller
// forwards its intro::makeNewWmsLog, checkWMS and writeWmsLog to them) read and
// write the tile-cache fields of state/startup_state.h (introTileCache) and the
// folder of state/data_files.h. Names that would reach outside the folder are
// refused.
#pragma once

#include <string>

namespace Tilvar::wmsCache {
// Makes an empty log (count 0) when there is none; nothing without a cache folder.
void makeNewWmsLog();
// Reads the log at start into wmsFile and wmsSize and deletes the oldest pictures
// while the listed ones exceed wmsLimit MiB. A log that ends early keeps the
// entries read so far; a missing or unreadable log changes nothing.
void checkWMS();
// Writes wmsFile and wmsSize back as the log (a temporary file renamed over the
// old one), at quit.
void writeWmsLog();
}  // namespace Tilvar::wmsCache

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
