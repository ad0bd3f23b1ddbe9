/*
 * Restores the saved marker filters from the preferences and swaps the menu background picture,
 * keeping gui1Shared::bimLoaded in step with it.
 */
#include "startup/data/mh_startup.h"

#include "platform/device/prefs.h"
#include "startup/intro.h"
#include "startup/language_state.h"
#include "startup/data/local_pictures.h"
#include "state/data_folder.h"

namespace mh {

void readFilters() {
  for (size_t i = 0; i < intro::mo.size(); ++i) {
    const std::string key = "flt" + std::to_string(i);
    // A marker type without a saved value keeps its current flag.
    if (plat::Prefs::hasKey(key)) intro::mo[i].filter = plat::Prefs::getInt(key) != 0;
  }
}

void loadBim(plat::Handle<plat::Texture2D>& bim, const std::string& file) {
  if (bim) {
    plat::Object::destroyAsset(bim.get());
    bim.reset();
    gui1Shared::bimLoaded = false;
  }
  auto tex = plat::makeAsset<plat::Texture2D>(1, 1);
  // The callback can run after this function has returned, so it captures the field's address by
  // value; the field must outlive the load.
  plat::Handle<plat::Texture2D>* field = &bim;
  localpics::load(localpics::fileUrl(datafolder::pathUnder("_mdata/menu/" + file)), tex, picturelimits::Use::Background,
                 [field, tex](bool ok) {
    if (!ok) return;
    *field = tex;
    gui1Shared::bimLoaded = true;
  });
}

}  // namespace mh
