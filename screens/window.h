// The page frame: `ma::Window(title)` (declared with the controller, mainscreen/ma.h)
// draws one page in place of the map on every GUI event while a page is shown. In
// this order:
//   1. th = bw2, al = false.
//   2. Tap acceptance: on the main menu a touch of at most 9 frames that travelled
//      less than smdy vertically; elsewhere at most 13 frames while the page pager is
//      within 0.04 of its target. The title inset ns (ex or wy - bw in portrait, bw in
//      landscape). The main menu's bottom-bar box.
//   3. The background picture ma::bim (repaint, not on the point-me page).
//   4. Unless the gallery is full screen: the title bar (20 px shorter over the
//      options, help and settings panels) with the title (one line in landscape, the
//      big font on the list panels), the list's place subtitle, the close button (one
//      step back; it acts without al), the panel icon and the content height
//      txHeight, the comments' and the point-me page's heights, and on a point's page
//      its stars, rating count, distance and direction arrow.
//   5. The scroll view over the content (txHeight high), at ma::smFields scroll.
//   6. The category list's paging: rows per page and the last page (lowering
//      currentPage to it); a list lower than one row is one page.
//   7. The panels whose flags are set (screens/panels.h), in a fixed order; one whose
//      button acted ends the call (only the scroll view is still closed).
//   8. The scroll view ends; the main menu's bottom bar.
//   9. The page counter "page/pages" of the category list (repaint).
//  10. The small font again (repaint).
//  11. A release no control took (MouseUp, DragExited) closes every drop-down.
//  12. The advert banner shows on a point's page only (repaint, with adverts on).
// Pixels are GUI pixels, origin top-left; every y is shifted down by the banner's
// height ma::bannerOffset.
#pragma once

namespace window {

// Rows of a category page: whole rows of `rowHeight` + 1 pixels in `contentHeight`
// (0 when not even one fits).
int rowsPerPage(float contentHeight, float rowHeight);
// The last page of a list of `points` shown `rows` to a page: 0 for an empty list
// and, when no row fits (rows 0), the whole list as one page.
int lastPage(int points, int rows);

}  // namespace window
