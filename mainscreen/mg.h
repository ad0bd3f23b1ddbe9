// `mg`, the settings window's helper: a namespace of free operations and class-wide
// values, not a component. Its pieces live on the floor of the code they serve;
// this header gathers them so a caller above can include one name. A room below
// the main scene includes the one header it needs instead.
//
// Where each piece lives:
//   screens/screen_mode.h (tv_dialogs)
//     currentFsize                  the settings window's current font size
//     setSceenMode, getOrientation  the screen-orientation choice
//   screens/settings_window.h (tv_screens, above this floor: not included here)
//     actionWindow                  the settings window and its last applied values
//   tilemap/wms_cache.h (tv_tilemap)
//     getDirSize                    the size of a folder's files in MiB
//   poi/photos.h (tv_poi, above this floor: include it there)
//     getF, getFTask                the download of one photo of the open point
//   mainscreen/own_pin_file.h (tv_mainscreen)
//     pinsFile, parsePinLine        the own-pins file and its lines
//     createPinMarker               the marker of one own pin
//   poi/own_pins.h (tv_poi)
//     isPin, addPin, createPin, checkPinAdded, pinFinalize, customCollider, getlalon,
//     addEntry, removeEntry, deleteEntry, getEntryDescription   own pins
#pragma once

#include "screens/screen_mode.h"
#include "tilemap/wms_cache.h"
