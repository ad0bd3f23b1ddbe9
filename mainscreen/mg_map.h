// Operations of `mg` that build the map's longitude bands. `mg` is a namespace
// reopened by every folder that adds to it.
#pragma once

namespace mg {

// Builds ma::gr, ma::slch and one band object per band from the running
// controller's WorldBounds and slices (ma::mApp); the bands start off. Nothing
// happens without a controller or with fewer than one band.
void createGrid();

}  // namespace mg
