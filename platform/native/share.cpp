/*
 * Stores a share as a numbered folder under the data folder's _outbox, holding a copy of the
 * picture and a share.txt with the texts, and opens that folder on the desktop if launchExternal
 * is set. A failed step that is checked returns early with an error text.
 */
#include "platform/native/share.h"

#include <filesystem>
#include <fstream>

#include "platform/native/settings.h"
#include "platform/native/url_opener.h"

namespace plat::native {

namespace fs = std::filesystem;

ShareResult shareImage(const ShareRequest& request) {
  ShareResult r;
  std::error_code ec;
  if (!fs::is_regular_file(request.imagePath, ec)) {
    r.error = "no picture to share: " + request.imagePath;
    return r;
  }
  const std::string& dataDir = nativeSettings().dataDir;
  fs::path outbox = fs::path(dataDir.empty() ? "." : dataDir) / "_outbox";
  fs::create_directories(outbox, ec);
  // A new numbered folder per share; create_directory fails on an existing one, so two
  // shares never write into the same folder.
  fs::path folder;
  for (int n = 1; n < 100000; ++n) {
    fs::path candidate = outbox / ("share-" + std::to_string(n));
    if (fs::create_directory(candidate, ec)) {
      folder = candidate;
      break;
    }
    // An existing folder leaves ec clear and the search goes on to the next number; a real error
    // ends it.
    if (ec) break;
  }
  if (folder.empty()) {
    r.error = "cannot create a folder in " + outbox.string();
    return r;
  }
  fs::path image = folder / fs::path(request.imagePath).filename();
  fs::copy_file(request.imagePath, image, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    r.error = "cannot copy the picture: " + ec.message();
    return r;
  }
  {
    // Written under a temporary name and renamed last, so share.txt appears only once the picture
    // and all its lines are in place.
    fs::path tmp = folder / "share.txt.part";
    std::ofstream out(tmp, std::ios::binary);
    out << "text: " << request.text << "\n"
        << "subject: " << request.subject << "\n"
        << "url: " << request.url << "\n"
        << "mime: " << request.mimeType << "\n"
        << "title: " << request.chooserTitle << "\n"
        << "image: " << image.filename().string() << "\n";
    out.close();
    // Checked after close(), so a failed final flush is noticed as well.
    if (!out) {
      r.error = "cannot write share.txt";
      return r;
    }
    fs::rename(tmp, folder / "share.txt", ec);
    if (ec) {
      r.error = "cannot write share.txt";
      return r;
    }
  }
  r.ok = true;
  r.folder = folder.string();
  if (nativeSettings().launchExternal) spawnDetached({"xdg-open", r.folder});
  return r;
}

}  // namespace plat::native
