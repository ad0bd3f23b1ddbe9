// The detail of one point of interest, read on demand from the two files that stay
// open while the main scene runs: the records file "markers_Scommon.bin" (ma::msCbr)
// and the description file of the current language (ma::msDbr). The point is
// always the selected marker ma::mak; the parsed values land in its detail fields
// (maPointPage: the page, the tapped-marker label, the comment form and the photo
// loader read them) and in the `mh` fields below.
//
// Records file: the index entry of a point (intro::op: id = uid, pos, pos2) gives a
// text part, bytes [pos, pos2) of UTF-8 fields separated by "|":
//   0        link to the point's own page (kept when longer than 10 bytes with "http")
//   1        N, the photo count
//   2..N+1   photo codes, each optionally followed by "^" and a title
//   N+2      attribute ids separated by ","
//   N+3      codes separated by ",": 66 museum text, 67 e-mail, 68 telephones, 69 web
//            address, 70 ticket text, 71 fax; every other code is a coded attribute
//   N+4      packaged comments "id~text~stars~author", each ended by "^"
// and at pos2 a block: int32 k own path points, k x (float lat, float lon), and when
// k > 0 a uint16 q with q int32 ids of linked points.
// Description file: the index entry (intro::sd: id = uid, pos) gives the start of the
// text; it ends at the next entry's pos, for the last entry at intro::llpos, or at
// the end of the file when llpos is 0. The text is the description, optionally
// followed by "|" and the texts of the record's codes joined by "^" (text k belongs
// to code k of the code list).
//
// A photo count of 0 has no photo fields: attributes, codes and comments are fields
// 2, 3 and 4. A record with fewer fields than its photo count promises has no photos,
// attributes or comments. The codes 66..71 leave the code list as whole items; the
// other codes are the coded attributes (ma::customAttributes, ids the attribute table
// lacks left out), and ma::customtext holds the text of each of them, entry for
// entry, whatever the order of the codes; the contact texts go to their own fields.
//
// Every offset and count is checked against the bytes the file holds: a record or a
// description that does not fit is not read (the point shows no record), and a
// block whose counts do not fit has no path and no linked points. A point whose id
// is in no index has no record (never another point's). Bad UTF-8 reads as U+FFFD.
// Reads run on the main thread and block: one seek and one read per file per point.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/render/texture.h"
#include "state/mh_fields.h"

class BinaryReader;

namespace mh {

// ---- Fields of the last record read (class-wide) ----
// Position in the code list of the contact codes 66..71; -1 when absent.
inline int h66 = -1, h67 = -1, h68 = -1, h69 = -1, h70 = -1, h71 = -1;
// The point's own path, degrees, k points: mh::lat, mh::lon (state/mh_fields.h,
// where the route display reads them).
// The ids of the linked points of the last record read, in file order.
inline std::vector<int> routed;
// The point's listed social links and the icon of each (same index).
inline std::vector<std::string> sLink;
inline std::vector<plat::Handle<plat::Texture2D>> sLinkTex;
// The category information hasInfo found: name and description (line breaks
// doubled); the height of the panel that shows it is mh::giH (state/ma_window_fields.h).
inline std::string giName, giDesc;
// For each entry of ma::customAttributes, the position of its code in the code list,
// so that the description's texts are paired with their own codes.
inline std::vector<int> customCodes;

// ---- Reading a point ----
// Loads the detail of ma::mak. `bo` selects the photo work (retrievePhotos: 0 first
// photo, 1 gallery, 2 and 3 both; 3 also loads the type's banner into ma::bim);
// `lite` skips the record's text part and the description.
void fillImagesAndDescription(int bo, bool lite);
// The record of ma::mak: the place names, the own path with its linked points, and
// unless `lite` the text part; then the point table's stars, favourite and links.
void retrieveCommonS(bool lite);
// The description of ma::mak in the current language, with the texts of its codes.
void retrieveDescription();

// ---- Selection ----
// Selects the marker the map input hit (unless a deep-link point is pending),
// loads its light detail and highlights it; `cms` clears the pending deep link.
void getMak(bool cms);
// Selects ma::mak as chosen in a list or a page and shows its label.
void highLightMak();
// Gives the selected marker back its own material.
void restoreMaterial();
// Removes the drawn own path of a route point.
void destroyRoute();

// ---- Small lookups and steps ----
// The category information of menu entry i1 (when > 0) else i2 into giName, giDesc
// and giH; the window scrolls back to its top. False when both are 0 or no category
// with that id has a description longer than 1 character.
bool hasInfo(int i1, int i2);
// The same test without any effect.
bool hasInfo2(int i1, int i2);
// Prepares the comments window's comments (a line break appended to each text, its
// height measured) and returns their total height in pixels.
float calcComments();
// `s` with every byte sequence that is not UTF-8 (a lone surrogate among them)
// replaced by U+FFFD.
std::string utify(const std::string& s);
// A description as the page shows it: indentation after line breaks removed, line
// breaks doubled, one leading line break.
std::string repl5(std::string s);
// b = the indexes into intro::att of the attribute ids `a`; ids the table lacks are
// left out. Returns, for each entry of b, its position in `a`.
std::vector<int> sortB(const std::vector<int>& a, std::vector<int>& b);

// ---- Pieces of the readers (exposed for their tests) ----
// Bytes [pos, end) of `r`, sanitised to UTF-8; false (and "") when the range does not
// lie inside the file.
bool readTextRange(BinaryReader& r, int64_t pos, int64_t end, std::string& out);
// The end of description index entry `i` as the description file gives it (next
// entry, intro::llpos, or `fileLength`).
int64_t descriptionEnd(size_t i, int64_t fileLength);

}  // namespace mh

namespace mg {

// The stored description of own pin `id` ("" when none) (own pins, poi/own_pins).
std::string getEntryDescription(int id);

}  // namespace mg
