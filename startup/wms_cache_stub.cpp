// Stand-in for the tile-cache log under "_wmsCache/" until the tile-cache upkeep
// provides intro::makeNewWmsLog, checkWMS and writeWmsLog (it replaces this file).
#include "startup/intro.h"

void intro::makeNewWmsLog() {}
void intro::checkWMS() {}
void intro::writeWmsLog() {}
