// The share sheet in desktop form: the picture and the texts go into a new folder of
// the outbox ("_outbox/share-N/" in the data folder): the picture under its own file
// name and "share.txt" with the text, subject, link, MIME type and chooser title. On
// the desktop (launchExternal) the folder is then shown with xdg-open.
#pragma once

#include <string>

namespace plat::native {

struct ShareRequest {
  std::string imagePath;
  std::string text;
  std::string subject;
  std::string url;
  std::string mimeType = "image/jpg";
  std::string chooserTitle;
};

struct ShareResult {
  bool ok = false;
  std::string folder;  // the outbox folder written
  std::string error;
};

ShareResult shareImage(const ShareRequest& request);

}  // namespace plat::native
