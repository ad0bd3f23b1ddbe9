#include "screens/pending_window.h"

// Empty until the point records are read.
float mh::calcComments() { return 0; }
