// Pieces of the point records that the comment form, the page and the label use
// before the records are on this branch: the social links of the open point and the
// comments' layout (poi/records.*). Until then the links are empty and the comment
// heights are not measured (poi/point_page_records_pending.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace mh {

// The open point's listed social links and the icon of each (same index).
inline std::vector<std::string> sLink;
inline std::vector<plat::Handle<plat::Texture2D>> sLinkTex;
// The open point's own path, degrees.
inline std::vector<float> lat, lon;

// Prepares the comments window's comments and returns their total height, pixels.
float calcComments();
// `s` as valid UTF-8.
std::string utify(const std::string& s);
// Selects the marker the map input hit and loads its light record.
void getMak(bool cms);
// Selects ma.mak as chosen in a list or page and shows its label.
void highLightMak();

}  // namespace mh
