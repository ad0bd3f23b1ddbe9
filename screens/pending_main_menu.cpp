#include "screens/panels.h"

// Empty until the main menu, the settings, the help legend and the message overlay
// are drawn.
bool panels::help() { return false; }
bool panels::mainMenu() { return false; }
void panels::mainMenuBottomBar() {}
void toolbar::messageOverlay() {}
void mg::actionWindow() {}
