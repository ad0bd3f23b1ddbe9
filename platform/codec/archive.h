// Unpacking 7z archives (any format libarchive reads) into a folder.
#pragma once

#include <string>

namespace plat::codec {

struct ExtractResult {
  bool ok = false;
  int files = 0;        // regular files written
  std::string error;    // why it failed, empty on success
};

// Unpacks every entry of the archive at `archivePath` into the folder `destDir`
// (created when missing) with the paths stored in the archive. Each file is written to
// a temporary name and renamed into place, so no file is left half written; an
// existing file of the same name is replaced.
//
// The archive is refused as a whole, before anything is written, when an entry
// would land outside `destDir` (an absolute path, a ".." component) or is a link or
// device. A damaged archive stops at the damaged entry with a failure; the files
// completed before it stay (all inside `destDir`).
ExtractResult extractArchive(const std::string& archivePath, const std::string& destDir);

}  // namespace plat::codec
