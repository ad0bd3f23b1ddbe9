// The help legend (ma::se.showHelpWindow): a header explaining help mode, a
// separator, and 23 rows, each an icon of the user-interface sheet beside the help
// text of the button that bears it. panels::help (declared in screens/panels.h)
// draws it inside the window frame's scroll view. Everything is a label drawn on
// repaint only; nothing reacts to touches but the scroll. No banner offset is added.
//
// Rows start at y0 = bwe + bt_spc + bw2 + bw: row r's icon is a bw x bw label at
// (bt_spc, y + bt_spc), its text at (btspc2 + bw, y + bt_spc), of the row's text
// height h; rows 1 to 19 advance by h + bt_spc, row 20 by bw + btspc2, rows 21 and
// 22 by bw + btspc2 + 5.
#pragma once

#include "screens/panels.h"
