// `mh`, the main scene's helper: a namespace of free operations and a few
// class-wide values, not a component. Its operations live beside the code whose
// fields they touch, on the floor that code sits on; this header gathers them so a
// caller above can include one name. A room below the main scene includes the one
// header it needs instead.
//
// Where each operation lives:
//   screens/dialogs.h (tv_dialogs)
//     mboxYES, mboxNO, mBox, updateAlert     the message box and its answer
//     kToastSilenceFrames, showToast          the toast and its silence
//     checkGps                                the location-service check
//     IsTablet, getProportion                 screen shape
//     rotateTexure, DrawBar                   small drawing routines
//   tilemap/layer.h (tv_tilemap)
//     cleanTiles                              stops and drops every tile
//   tilemap/wms_cache.h (tv_tilemap)
//     deleteDirContent                        empties a folder
//   startup/data/mh_startup.h (tv_startup)
//     readFilters, storeFilters               the category-filter preferences
//     storeHeartAndPoints2                    the favourite preferences
//     loadBim                                 the start-screen background picture
//   mainscreen/mh_main.h (tv_mainscreen)
//     loadMenuTex, loadBim2                   the menu pictures, a picture from a URL
//     closeStreams                            the two long-lived files
//     getBetween                              the tag extractor of tagged lines
//   poi/name_search.h (tv_poi)
//     search, updateSearchPrompt              the search prompt and its answer
//     areStringsSimilar, searchForm           the search's word test and compared text
//     prepareNames, findByName                the names prepared once, the search over them
//   startup/download/data_server.h (tv_startup)
//     ww, checkFileWait                       the pending request, the check wait
//     readCrc                                 the local version list
//     getDFolder, checkUpdate, getCrc         the data server's check file and lists
//     purgeStale, serverUrl                   the purge, the server's addresses
//   poi/records.h (tv_poi, above this floor: include it there)
//     fillImagesAndDescription, retrieveCommonS, retrieveDescription   a point's detail
//     getMak, highLightMak, restoreMaterial, destroyRoute              selection, own path
//     hasInfo, hasInfo2, calcComments, utify, repl5, sortB             lookups and steps
//   poi/photos.h (tv_poi)
//     retrievePhotos, lp, repl6, retrieveThumb, ScaleTexture           gallery, thumbnails
//   poi/own_pins.h (tv_poi)
//     fill2fields, fill2fields2, updateSearchPrompt2/3                 own-pin prompts
//   poi/weather.h (tv_poi)
//     m2b                                                              wind speed to Beaufort
#pragma once

#include "mainscreen/mh_main.h"
#include "screens/dialogs.h"
#include "startup/data/mh_startup.h"
#include "startup/download/data_server.h"
#include "tilemap/layer.h"
#include "tilemap/wms_cache.h"
