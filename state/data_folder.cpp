#include "state/data_folder.h"

#include "platform/device/application.h"
#include "platform/native/settings.h"
#include "state/data_files.h"

namespace datafolder {

void set(const std::string& folder) {
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  introDataFiles::dataPath = bare == "/" ? bare : bare + "/";
  plat::Application::setPersistentDataPath(bare);
  plat::native::nativeSettings().dataDir = bare;
}

const std::string& path() { return introDataFiles::dataPath; }

std::string pathUnder(std::string_view relative) { return introDataFiles::dataPath + std::string(relative); }

std::string pathOfFile(int k) {
  if (k < 0 || static_cast<size_t>(k) >= introDataFiles::binN.size()) return "";
  const std::string& name = introDataFiles::binN[static_cast<size_t>(k)];
  if (name.empty()) return "";
  return introDataFiles::dataPath + name;
}

}  // namespace datafolder
