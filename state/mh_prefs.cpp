/*
 * Mirrors the in-memory marker-type filters and favourites into preference keys.
 */
#include "state/mh_prefs.h"

#include <string>

#include "platform/device/prefs.h"
#include "state/guide_store.h"
#include "state/menu_tree.h"

namespace mh {

void storeFilters() {
  // Keys follow the index in mo, so reordering the types would shift their stored filters.
  for (size_t i = 0; i < introMenuTree::mo.size(); ++i)
    plat::Prefs::setInt("flt" + std::to_string(i), introMenuTree::mo[i].filter ? 1 : 0);
}

// Never writes 0: a point that is no longer a favourite loses its key.
void storeHeartAndPoints2() {
  for (const auto& m : introGuideStore::markers) {
    const std::string key = "f" + std::to_string(m.uid);
    if (m.heart)
      plat::Prefs::setInt(key, 1);
    else if (plat::Prefs::hasKey(key))
      plat::Prefs::deleteKey(key);
  }
}

}  // namespace mh
