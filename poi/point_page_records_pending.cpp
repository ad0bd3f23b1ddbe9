#include "poi/point_page_records_pending.h"

// Empty until the point records are on this branch.
float mh::calcComments() { return 0; }
std::string mh::utify(const std::string& s) { return s; }
void mh::getMak(bool) {}
void mh::highLightMak() {}
