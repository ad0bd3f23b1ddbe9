#include "mainscreen/ma.h"

// Empty until the list views exist.
void ma::cleanImages() {}
