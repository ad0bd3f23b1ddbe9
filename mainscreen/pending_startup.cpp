// Bodies come with the start-up work.
#include "mainscreen/ma.h"

void ma::checkInternet() {}
void ma::checkScreen() {}
void ma::renewBanner() {}
void ma::hideBanner() {}
void ma::checkMessage2() {}
bool ma::bannerUsable() { return false; }
void mh::loadMenuTex(int, int) {}
void mh::closeStreams() {}
