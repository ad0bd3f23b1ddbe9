// Pictures for skins drawn in code: rounded panels, bands, gradients, discs, check
// boxes and the close cross. The default skin and skin files (skin_file.h) use them.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace plat::gui {

// A rounded rectangle w x h with corner radius r: `fill` inside, an edge `line`
// pixels wide in `edge`, anti-aliased, clear outside.
Handle<Texture2D> roundedPicture(int w, int h, float r, Color fill, Color edge, float line);
// From `top` at the first row to `bottom` at the last.
Handle<Texture2D> gradientPicture(int w, int h, Color top, Color bottom);
Handle<Texture2D> discPicture(int size, Color fill, Color edge);
// A check box at the left of a strip whose rest is clear (a toggle's background).
Handle<Texture2D> checkBoxPicture(int size, bool checked, Color tick);
// A cross on a round-ended band w x h (a circle when square): a close button.
Handle<Texture2D> crossPicture(int w, int h, Color cross, Color disc);

}  // namespace plat::gui
