// Stand-in for the data-server client's reader of the local version list until it
// provides mh::readCrc (it replaces this file).
#include "startup/mh_startup.h"

void mh::readCrc() {}
