// The road graph is read on a worker thread by the routing code, which gives this
// function its body; until then no road graph is read.
#include "startup/intro.h"

void intro::readRoads() {}
