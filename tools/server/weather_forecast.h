// A made-up weather forecast in the XML shape of the forecast service the app asks:
// a "forecast" element of "time" periods of three hours, each with its symbol, wind,
// temperature and humidity. The values come from the position (to 0.01 degrees) and
// each period's start time only, so the same position and time give the same forecast.
#pragma once

#include <cstdint>
#include <string>

namespace tvserver {

// `start` is a Unix time; the first period begins at the three-hour slot holding it.
std::string forecastXml(double lat, double lon, int periods, int64_t start);

// "yyyy-MM-ddThh:mm:ss" (UTC) to a Unix time; false when the text is not one.
bool parseUtc(const std::string& text, int64_t& out);

}  // namespace tvserver
