#include "screens/options_bar.h"

// Empty until the search panel exists: the name search that asks for its text.
void mh::search() {}
