// The user-interface text table: one class-wide text per key, English defaults for
// 74 keys and the empty text for the others until the menu file of the current
// language is read (intro::readAppLanguage). Screens read the fields directly.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The 175 keys in declaration order with their defaults.
#define TV_LANG_KEYS(X) \
  X(OK, "OK") \
  X(YES, "Yes") \
  X(NO, "No") \
  X(QUITTING, "Quitting Application") \
  X(QUITTING_SURE, "Are you sure you want to Quit?") \
  X(DATA_MISSING, "Download mandatory files.") \
  X(WELCOME, "Welcome to Tarvolen") \
  X(SELECT_LANGUAGE, "Please select your Language") \
  X(OPTIONS, "Options") \
  X(CHECK_UPDATES, "Check for updates") \
  X(UPDATE_STATUS, "Update status:") \
  X(UPTODATE, "Up to date") \
  X(UDPATE_AUTO, "AutoCheck for updates") \
  X(DOWNLOAD_DATA, "Download\nData") \
  X(STARTING_DOWNLOAD, "Starting Download ...") \
  X(DOWNLOADING, "Downloading Data ...") \
  X(FREE_SPACE, "Free Space") \
  X(DOWNLOADS_COMPLETE, "All Downloads have been completed.") \
  X(DOWNLOADS_PROCEED, "Press 'OK' to proceed.") \
  X(FAILED_SERVER, "Failed to connect to server ...") \
  X(SPACE_OUT, "Your device has not enough memory ...") \
  X(SPACE_CLEAR, "Free up some memory to proceed.") \
  X(SERVER_DOWN, "Server might be down or internet connection is lost. Please retry later.") \
  X(FIRST_RUN, "Mandatory files warning") \
  X(DATA_NEED, "Offline Data needs to be downloaded. \nPlease make sure you are connected to the internet.\n(Downloading the necessary initial files takes long and this might drain your battery. Thus, ensure that either your battery is full or the device is connected to power.\nFree space required for additional files ~ 200MB)\n\nDo you want to continue?") \
  X(CANCEL_DOWNLOAD, "Cancelling Download ...") \
  X(CANCEL_SURE, "Are you sure you want to cancel the download process?") \
  X(INCOMPATIBLE, "Your device has too low resolution to run the application. Quitting ...") \
  X(ASK1, "Review this application") \
  X(ASK2, "If you like this application please review and rate it.") \
  X(SD1, "Storage not found.") \
  X(SD2, "Please disconnect your device from your computer or restore the sd card.") \
  X(RAY, "Distances that are not calculated by the navigator are straight line distances.") \
  X(PREDEF, "Help users improve their experience.  Rate and comment now.") \
  X(SEARCH_TOP, "") \
  X(SEARCH_MIDDLE, "") \
  X(SEARCH, "") \
  X(CANCEL, "") \
  X(FILTER, "") \
  X(FILTER_SHOW, "") \
  X(FILTER_HIDE, "") \
  X(DISTRICT, "") \
  X(PREFECTURE, "") \
  X(PROVINCE, "") \
  X(FILTERBY, "") \
  X(SEARCH_FAILED, "") \
  X(SEARCH_N, "") \
  X(SEARCH_NARROW, "") \
  X(SEARCH_AGAIN, "") \
  X(SEARCH_RESULTS, "") \
  X(HELP_WINDOW, "") \
  X(SCREEN_SLEEP, "") \
  X(ENABLE_TOOLTIP, "") \
  X(MAPRESOLUTION, "") \
  X(NEARME_FAILED1, "") \
  X(NEARME_FAILED2, "") \
  X(GPS_FAILED1, "") \
  X(GPS_FAILED2, "") \
  X(MAP, "") \
  X(mOPTIONS, "OPTIONS") \
  X(NEARBY, "") \
  X(POINTME, "") \
  X(DRIVEME, "") \
  X(GUIDEME, "") \
  X(DISTANCE, "") \
  X(MAINMENU, "") \
  X(NEARME, "") \
  X(MYTRIP, "") \
  X(MYPOINTS, "") \
  X(TOOLS, "") \
  X(CLEAR, "") \
  X(CALCROUTE, "") \
  X(BOUNDS, "") \
  X(HASUPDATE1, "") \
  X(HASUPDATE2, "") \
  X(GETUPDATE, "") \
  X(NOTUPDATED, "") \
  X(HASNOUPDATE, "") \
  X(COMMERCIALS, "") \
  X(POINTS, "") \
  X(ROUTES, "") \
  X(REPORT, "") \
  X(FAVORITES, "") \
  X(OPENING, "") \
  X(TICKET, "Book Tickets") \
  X(WEB, "") \
  X(EMAIL, "") \
  X(TEL, "") \
  X(DROP1, "") \
  X(DROP2, "") \
  X(FAV1, "") \
  X(FAV2, "") \
  X(ROUTENOT, "") \
  X(PIN, "") \
  X(DELPIN, "") \
  X(EDPIN, "") \
  X(MSIZE, "") \
  X(AUTOR, "") \
  X(CUSTOM, "") \
  X(NOADD, "") \
  X(NSTRAIGHT, "") \
  X(NSMALLLEFT, "") \
  X(NSMALLRIGHT, "") \
  X(NSLEFT, "") \
  X(NSRIGHT, "") \
  X(NLEFT, "") \
  X(NRIGHT, "") \
  X(NCYCLE, "") \
  X(NEND, "") \
  X(NPATH, "") \
  X(GOCAT, "") \
  X(INET, "") \
  X(CMNAME, "") \
  X(CMDESC, "") \
  X(CMNONAME, "") \
  X(PROPOSE, "") \
  X(ADDPHOTO, "") \
  X(REVIEW, "") \
  X(DELETEPHOTO, "") \
  X(DELPHOT, "") \
  X(COMMENTS, "") \
  X(USER, "") \
  X(SCORE, "") \
  X(SUBMIT, "") \
  X(SFAILED1, "") \
  X(SFAILED2, "") \
  X(NOCOM, "") \
  X(GETCOM, "") \
  X(LANDSC, "") \
  X(FLICKR, "") \
  X(FLICKR2, "") \
  X(FFAIL, "") \
  X(ATT, "") \
  X(WTEMP, "") \
  X(WWIND, "") \
  X(WHUM, "") \
  X(starsUp, "Rating will be updated after a file update.") \
  X(FHELP, "") \
  X(START, "Start") \
  X(MORE, "more") \
  X(LESS, "less") \
  X(ADDCOM, "Add a comment") \
  X(COMBINE, "Combine with:") \
  X(MORECOMMENTS, "More Comments from:") \
  X(ADDUSERNAME, "Please type a user name.") \
  X(HLP, "If you don't understand the functionality of a button, press it for more then 2 seconds and release it to get a short description of what it does.") \
  X(_map, "Go to the map.") \
  X(_help, "Get help about the functionality of the application.") \
  X(_list, "Shows all the categories in one list.") \
  X(_prev, "Go to previous or next view of the map.") \
  X(_filt, "Filter the markers on the map to your preferences.") \
  X(_search, "Search for a specific point of interest.") \
  X(_weath, "Get weather data for the current map view.") \
  X(_set, "Application settings.") \
  X(_lay, "Use other online maps. Internet connection required.") \
  X(_gyro, "Map orientation using the device's compass.") \
  X(_3d, "View the map in Perspective mode.") \
  X(_lock, "Lock the map on your position.") \
  X(_nearme, "Shows points of interest near your current location.") \
  X(_nearby, "Shows points of interest near this selected point.") \
  X(_pointme, "Shows the direction and distance to the selected point of interest.") \
  X(_showme, "Shows the position on the map for this point.") \
  X(_drive, "Selects a route to navigate you to the selected point.") \
  X(_drvFast, "Guides you to the selected point using faster and better quality roads.") \
  X(_drvShort, "Guides you to the selected point using shorter but not necessary good quality roads.") \
  X(_drvWalk, "Guides you to the selected point by foot.") \
  X(_fav, "Add point to favorites.") \
  X(_fav2, "Show favorites and added points.") \
  X(_comm, "Rate and comment on this point.") \
  X(_srtstars, "Sort the list by rating.") \
  X(_srtthumb, "Sort the list by importance.") \
  X(_srtdist, "Sort the list by distance.") \
  X(_srtdistr, "Sort the list by area.") \
  X(_srtalpha, "Sort the list alphabetical.") \
  X(_sat, "Gps is on. Press to show your current location on the map.")

struct lang {
#define TV_LANG_FIELD(key, text) static inline std::string key = text;
  TV_LANG_KEYS(TV_LANG_FIELD)
#undef TV_LANG_FIELD

  static constexpr int kKeyCount = 175;

  // The main-menu entries of the toolbar and the city menu, rebuilt after each load.
  static inline std::array<std::string, 4> items;  // MAINMENU, NEARME, MYPOINTS, TOOLS
  static inline std::array<std::string, 2> items3;  // POINTS, ROUTES

  // Fixed texts, never replaced.
  static inline const std::string mst = "Marker: ";
  static inline const std::string cst = "Category: ";

  struct Key {
    std::string_view name;
    std::string* text;
  };
  // Every key with its field, in declaration order.
  static const std::array<Key, kKeyCount>& keys();
  // The field of a key, or nullptr.
  static std::string* find(std::string_view key);
  // Copies the current texts of the menu entries into items and items3.
  static void rebuildLists();
};
