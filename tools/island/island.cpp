/*
 * Runs the build in its fixed order: land first, then the places on it.
 */
#include "tools/island/island.h"

#include "tools/island/island_content.h"

namespace island {

OsmDoc buildIsland(const IslandOptions& opt) {
  IslandContent island(opt);
  island.buildLand();
  island.addPointsOfInterest();
  return island.finish();
}

}  // namespace island
