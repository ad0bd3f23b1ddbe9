#include "mainscreen/ma.h"

// Empty until the search panel and the list views exist.
void ma::startSearch() {}
