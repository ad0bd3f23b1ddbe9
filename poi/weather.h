// The weather forecast for the map centre: the request to the forecast service, the
// task that waits for its reply (ma::getWeather), the reading of the reply into
// forecast periods (ma::wth), the Beaufort conversion and the page drawer of the
// weather bar.
//
// The reply is XML. Every child of every "forecast" element is one period, whose
// attribute 0 must be "from" and attribute 1 "to" (yyyy-MM-ddThh:mm:ss); the k-th
// "time" element of the document carries the details of the k-th period: "symbol"
// (attribute 2 "var": the icon code), "windDirection" (0 "deg"), "windSpeed" (0
// "mps"), "temperature" (1 "value", degrees Celsius) and "humidity" (0 "value",
// percent, truncated). An element whose attribute at that position has another name
// is ignored; a value that does not parse (or is not finite) gives 0; an unknown
// icon code gives icon 0.
//
// A reply that is not XML, has a period without "from" and "to", or more "time"
// elements than periods is malformed: nothing of it is kept (the list stays empty,
// the saved reply of the last good forecast stays), the spinner is hidden at once
// and the no-connection toast INET shows. A good reply is saved as "weather.xml" in
// the data folder (replaced whole) and opens the bar.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/ma_records.h"

namespace forecast {

// The request for (lat, lon), written as 32-bit floats in the locale-free shortest
// text: base + "/data/2.5/forecast?lat=..&lon=..&mode=xml&units=metric&cnt=7&APPID=" + key.
std::string requestUrl(const std::string& base, const std::string& key, double lat, double lon);

// "2017-03-03T06:00:00" -> "2017/03/03  06:00" (two blanks).
std::string periodTime(const std::string& v);

enum class Reply { Ok, NotXml, BadPeriod, ExtraTime };

// Reads a reply's text into `out` (emptied first; left empty unless Ok). `wref`
// lists the icon codes in the order of the weather icon sheet.
Reply readForecast(const std::string& text, const std::array<std::string, 18>& wref,
                   std::vector<maRecords::weather>& out);

// The file the last good reply is saved in: the data folder + "weather.xml".
std::string replyFile();

}  // namespace forecast

namespace mh {

// The Beaufort number (0..12) of a wind speed in metres per second; 0 for NaN.
int m2b(float inp);

}  // namespace mh

namespace mr {

// One page of the weather bar: period curB + of at x offset hp + of * screen width,
// header row top ng, strip height bw27 (nb, the strip top, is not used). Draws
// nothing for a period outside ma::wth, a page off the screen, or outside a Repaint.
void drawWeather(float hp, float ng, float nb, float bw27, int curB, int of);

}  // namespace mr
