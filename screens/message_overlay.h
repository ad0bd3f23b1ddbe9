// The server's in-app message over the main menu (toolbar::messageOverlay, declared
// in screens/panels.h): the message's picture and text in the shares of the screen
// the message asks for (ma::icov, ma::tcov), a link button at the bottom right and a
// close button at the top right. The toolbar hands it every GUI event while
// ma::showMessage and ma::showMainMenu are set; outside the main menu it draws
// nothing.
//
// Picture (repaint, when loaded) scaled to fit: beside the text in landscape (its
// share of the width), above it in portrait (its share of the height), the whole
// screen less a 2-pixel margin without text. The text, ma::mLang of the current
// language, counts only when ma::hasText is set and it is not empty; it is drawn in
// the skin's label style with the message's colour and size, which are put back
// afterwards. The link (every event, when ma::mLink is not empty) shows
// ma::mLinkLang of the current language, or the URL itself when that is empty, in
// the link style with the message's link colour and size (put back afterwards), and
// opens the URL through plat::native::openUrl, which opens only http, https, mailto
// and tel. The close button runs the back step, which takes the message down.
#pragma once

#include "screens/panels.h"
