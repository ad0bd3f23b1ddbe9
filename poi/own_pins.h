// Own pins: points the user places on the map with a long press, kept in the
// own-pins file (mainscreen/own_pin_file.h: one "id|name|description|lon|lat" line a
// pin) and shown as markers of type 0.
//
// The flow: a long press (the frame step) sets ma::tq, ma::pinFired and ma::isPin
// (isPin()); the toolbar then calls addPin() on every GUI event, which draws the
// pop-up: PIN (name prompt, then description prompt) and "DriveMe" (a route to the
// pressed spot), or DELPIN over an own pin. The prompt answers come back through the
// dialog answer mailbox (NativeDialogListener::post); the frame step polls
// checkPinAdded(), which finishes the pin with pinFinalize() once both answered.
//
// The file is only ever replaced whole (plat::replaceFile through "custom_"), so a
// killed process leaves the old or the new file, never a half-written one. The name
// and the description are cleaned before writing: "|" becomes "/" in both, a name
// keeps its first line and turns any CR into a blank, a description turns CR LF and
// lone CRs into newlines; newlines are stored as "^". Lines that do not parse are
// kept as they are by the rewrites and skipped by the readers.
//
// Screen positions: ma::tq is in pixels from the bottom-left (the engine's screen
// points); the pop-up is laid out in GUI pixels (top-left origin). `mg` and `mh` are
// namespaces reopened by every folder that adds to them.
#pragma once

#include <optional>
#include <string>

#include "mainscreen/own_pin_file.h"
#include "platform/engine/math.h"
#include "platform/physics/collider.h"
#include "state/ma_window_fields.h"

namespace mg {

// The first own pin's id; later pins get the largest own-pin id on the map + 1.
inline constexpr int kFirstPinId = 2000000001;

// The last ray-cast hit (none after a miss) and the ray it came from.
inline std::optional<plat::RaycastHit> hitInfo;
inline plat::Ray ray{};
// Longitude and latitude of the pin being added (x, y), degrees.
inline plat::Vector2 pinv{};

// The position lies in the running controller's WorldBounds (x north, y west, z
// south, w east; edges included), by the route controller's box test through
// ma::up.isInBounds2 (poi does not include routing) or, without that hook, the
// same test here; false without a controller.
bool inWorldBox(float lat, float lon);

// Casts the ray from the main camera through ma::tq against `mask` over the
// camera's height + `extra` and stores the hit in hitInfo. The tile template's
// collider is off during the cast. False without a camera or a hit.
bool castFromPress(int mask, float extra);

// An own pin lies under ma::tq (the pins' colliders are on only for the cast).
bool isPin();
// The pop-up after a long press; draws and handles its buttons (screens/panels.h
// declares it for the toolbar). True when DELPIN, PIN or "DriveMe" acted in this
// event: the release belongs to the pop-up, and a toolbar that returns true then
// keeps it from the map's tap test, which clears pinFired.
bool addPin();
// pinv for the pressed spot; outside the world box the toast BOUNDS, pinFired
// cleared and false.
bool createPin();
// Polled every frame while no page is shown: finishes (pinFinalize) or abandons a
// pin whose description prompt was answered.
void checkPinAdded();
// Creates the pin from the mailbox's prompt1 (name) and prompt2 (description) at
// pinv: marker, file line, band, ma::lm, its photo folder.
void pinFinalize();
// Switches the colliders of every own-pin marker in ma::lm.
void customCollider(bool on);
// The map position (x longitude, y latitude) of a hit on a tile, from the tile's
// corners and where the hit lies on it; nullopt when the hit object is no tile.
std::optional<plat::Vector2> getlalon(const plat::RaycastHit& hit);

// The name and description as they are written to the file (see above).
std::string cleanPinName(const std::string& name);
std::string cleanPinDescription(const std::string& description);
// True when the name typed in the name prompt gives a pin no name: nothing but
// blanks before its first line break.
bool blankPinName(const std::string& text);

// Writes the pin's line as the file's last line, replacing a line of the same id
// (so an edited pin moves last in one rewrite). When the file cannot be written it
// keeps what it held.
void addEntry(int id, const std::string& name, const std::string& description, float lon, float lat);
// Removes the lines of pin `id`; other lines stay in order, byte for byte. Nothing
// happens without the file or without such a line.
void removeEntry(int id);
// removeEntry, then the pin's favourite preference, the highlight material and the
// pin's photo folder go.
void deleteEntry(int id);
// The description of pin `id` with "^" turned into newlines; "" without the file
// or the pin.
std::string getEntryDescription(int id);

}  // namespace mg

namespace mh {

// (mh::activity, the name prompt was confirmed, lives in state/ma_window_fields.h;
// the toolbar then opens the description prompt.)

// The name prompt (CMNAME) and the description prompt (CMDESC), one-text native
// prompts with OK and CANCEL; their answers go to updateSearchPrompt2/3.
void fill2fields();
void fill2fields2();
// The prompts' answer handlers (any thread): the writes are posted to the mailbox.
// `button` is the dialog's button value; "negative" or "positive" lower-cased. A
// confirmed name that is blank (mg::blankPinName) ends the pin there: the toast
// CMNONAME and the pop-up closed, no description prompt.
void updateSearchPrompt2(const std::string& button, const std::string& text);
void updateSearchPrompt3(const std::string& button, const std::string& text);

}  // namespace mh
