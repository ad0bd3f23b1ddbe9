// Operations of `mh` that the main scene's start and end call: the menu pictures,
// a picture loaded from a URL into a texture field, the two long-lived files and the
// tag extractor of tagged text lines (list of all of mh: mainscreen/mh.h).
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace mh {

// Destroys the menu pictures (intro::menuTex) and the gallery pictures (intro::img),
// then loads the pictures of the menu level ma::menuLevel shows: the top-level groups
// (level 0), the sub-groups of group l1 (level 1) or the entries of sub-group l2 of
// l1 (level 2), each into its slot, the "_128.png" variant on a tablet when it
// exists. Each load is waited for; a picture that fails leaves its slot empty. Entry
// indexes outside the tree load nothing.
void loadMenuTex(int l1, int l2);

// Destroys the texture in `bim`, puts a 1 x 1 texture there and loads the picture at
// `url` into it, waiting; on failure the 1 x 1 texture stays.
void loadBim2(plat::Handle<plat::Texture2D>& bim, const std::string& url);

// Closes the records file (ma::msCbr) and the description file (ma::msDbr) when open.
void closeStreams();

// The text of `strSource` between the first `strStart` and the first `strEnd` after
// it; "" when either marker is missing or no `strEnd` follows the `strStart`.
std::string getBetween(const std::string& strSource, const std::string& strStart, const std::string& strEnd);

}  // namespace mh
