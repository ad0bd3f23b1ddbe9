// Every GUI event of the start screen: the first language choice, the start screen
// with its time gates, the language picker, the download screen, the options window
// and the load bar.
#include "startup/gui1.h"

void gui1::setupStyles() {}

void gui1::calcFont() {}

void gui1::onGUI() {}

void gui1::DoWindow(int) {}

void gui1::drawDownloadScreen(bool repaint) { gui1Download::drawDownloadScreen(repaint); }
