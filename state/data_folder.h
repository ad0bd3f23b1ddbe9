// The guide's data folder: its one holder and the one way to name a path in it.
//
// The holder is introDataFiles::dataPath (state/data_files.h), ending in "/". The
// program fills it once at set-up with set() (from --data or the per-user default),
// which also hands the same folder to the platform's two seams that know nothing
// of the guide: the persistent data folder of plat::Application and the native
// layer's dataDir (shares are written under it). The start scene's creation step
// derives it again from the platform's folder (intro::getMapPath), which gives
// the same value. Every file of the guide is named through pathOfFile() or
// pathUnder(), never by gluing texts to the folder at the use.
#pragma once

#include <string>
#include <string_view>

namespace datafolder {

// Makes `folder` (absolute) the data folder: the holder gets it with one trailing
// "/", the platform's seams without one ("/" alone stays "/").
void set(const std::string& folder);
// The data folder, ending in "/"; empty before it is set.
const std::string& path();
// `relative` (a file name or a path with "/" separators, not starting with "/")
// under the data folder.
std::string pathUnder(std::string_view relative);
// Data file `k` of the data-file table (introDataFiles::binN) in the data folder;
// empty for a number outside the table or a file without a name yet.
std::string pathOfFile(int k);

}  // namespace datafolder
