// Small pieces the toolbar and the window frame share: the running controller, an
// icon of the user-interface sheet, and the styles of the two skins with a fallback
// when the scene supplies none (tests build the frame without skins). They are the
// point page's pieces (poi/page_gui.h), under the screens' name.
#pragma once

#include "poi/page_gui.h"

namespace screengui {

using pagegui::controller;
using pagegui::icon;
using pagegui::skin1;
using pagegui::skin2;
using pagegui::styleOr;

}  // namespace screengui
