// Operations of the point records that the page frame calls before they exist on this
// branch; their bodies come with the records (poi/records.*). Until then they do
// nothing (screens/pending_window.cpp).
#pragma once

namespace mh {

// Prepares the comments of the comments window for display (a line break after each
// text, each entry's height) and returns their total height in pixels.
float calcComments();

}  // namespace mh
