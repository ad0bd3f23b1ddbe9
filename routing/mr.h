// The router's operations that the main screen calls. `mr` is a namespace reopened
// by every file of the router that adds to it.
#pragma once

namespace mr {

// Shows the markers of a point's walking route again (ma::rou): each is activated
// with all its descendants and marked on. Nothing happens when the list is empty.
void reEnableRouted();

}  // namespace mr
