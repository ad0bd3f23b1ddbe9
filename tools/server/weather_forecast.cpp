/*
 * The forecast is computed, not looked up: forecastXml aligns the start to a three-hour slot,
 * seeds a Dice from the position and slot number of each period, and adds its rolls to smooth
 * yearly and daily curves. The seed ignores a period's place in the answer, so overlapping
 * requests agree on the periods they share. The order of the rolls is part of the result: adding
 * or moving one changes the values drawn after it.
 */
#include "tools/server/weather_forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/codec/numtext.h"

namespace tvserver {

namespace {

// Seconds in a period, 10800. Slots count from Unix time zero, so they begin at 00, 03, 06 and so
// on in UTC.
constexpr int64_t kSlot = 3 * 3600;

// One splitmix64 step. It relies on unsigned arithmetic wrapping around.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Random numbers in [0, 1) fixed by the position and the period.
class Dice {
 public:
  // Rounding to hundredths makes 37.976 and 37.98 the same place, 3798. The two coordinates are
  // mixed differently, so swapping them gives another seed.
  Dice(double lat, double lon, int64_t slot)
      : state_(mix(static_cast<uint64_t>(std::llround(lat * 100)) * 0x100000001b3ull ^
                   mix(static_cast<uint64_t>(std::llround(lon * 100))) ^ static_cast<uint64_t>(slot))) {}
  double next() {
    state_ = mix(state_);
    // The top 53 bits over 2^53 fit a double exactly, so the result stays below 1.
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  uint64_t state_;
};

std::string utc(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

struct Symbol { const char* number; const char* name; const char* code; };

// The first limit above the roll picks the symbol: 0.75 passes 0.72 but not 0.82, giving broken
// clouds. Rolls from 0.98 up give snow below 2 degrees and light rain otherwise.
const Symbol& symbolFor(double roll, double temp) {
  static const Symbol kSymbols[] = {
      {"800", "clear sky", "01"},     {"801", "few clouds", "02"}, {"802", "scattered clouds", "03"},
      {"803", "broken clouds", "04"}, {"500", "light rain", "10"}, {"521", "shower rain", "09"},
      {"211", "thunderstorm", "11"},  {"701", "mist", "50"},       {"600", "light snow", "13"},
  };
  static const double kUpTo[] = {0.40, 0.60, 0.72, 0.82, 0.90, 0.94, 0.96, 0.98};
  for (int i = 0; i < 8; ++i) {
    if (roll < kUpTo[i]) return kSymbols[i];
  }
  return temp < 2 ? kSymbols[8] : kSymbols[4];
}

std::string num(double v) { return plat::codec::formatFixed(v, 2); }

}  // namespace

bool parseUtc(const std::string& text, int64_t& out) {
  std::tm tm{};
  int y, mo, d, h, mi, s;
  char tail;
  // `tail` catches trailing text: a "Z" at the end makes the count 7, and a text cut short gives
  // fewer than 6.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || y < 1970) return false;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm reads the fields as UTC, whatever the machine's time zone.
  out = static_cast<int64_t>(timegm(&tm));
  return true;
}

std::string forecastXml(double lat, double lon, int periods, int64_t start) {
  // The second modulo keeps the remainder positive for times before 1970: -1 gives 10799, so the
  // slot starts at -10800.
  const int64_t first = start - ((start % kSlot) + kSlot) % kSlot;
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<weatherdata><location><name>Tarvolen</name>"
                  "<type></type><country></country><timezone>0</timezone><location altitude=\"0\" latitude=\"" +
                  num(lat) + "\" longitude=\"" + num(lon) +
                  "\" geobase=\"local\" geobaseid=\"0\"></location></location><credit></credit><forecast>";
  for (int i = 0; i < periods; ++i) {
    const int64_t from = first + i * kSlot, to = from + kSlot;
    Dice dice(lat, lon, from / kSlot);
    // A warm coast in summer, cooler further from the equator and at night.
    const std::time_t tt = static_cast<std::time_t>(from + kSlot / 2);
    // The curves are sampled at the middle of the period, 90 minutes in.
    std::tm tm{};
    gmtime_r(&tt, &tm);
    // Peaks at 1 in mid-July in the north; the sign flips it for the south.
    const double season = std::cos(2 * M_PI * (tm.tm_yday - 196) / 365.25) * (lat >= 0 ? 1 : -1);
    // Fifteen degrees of longitude make an hour. The 48 keeps the operand positive in the west:
    // 01:30 UTC at -75 gives 44.5, so 20.5.
    const double solarHour = std::fmod(tm.tm_hour + tm.tm_min / 60.0 + lon / 15.0 + 48.0, 24.0);
    const double daytime = std::cos(2 * M_PI * (solarHour - 15) / 24);
    const double temp = 27 - 0.35 * std::abs(lat) + 8 * season + 4 * daytime + 3 * (dice.next() - 0.5);
    const double humidity = std::clamp(60 - 15 * daytime + 30 * (dice.next() - 0.5), 20.0, 98.0);
    // Multiplying two rolls favours light wind: the average is 3, the limit 12.
    const double wind = 12 * dice.next() * dice.next();
    const double direction = std::floor(360 * dice.next());
    const Symbol& sym = symbolFor(dice.next(), temp);
    const bool day = solarHour >= 6 && solarHour < 18;
    x += "<time from=\"" + utc(from) + "\" to=\"" + utc(to) + "\"><symbol number=\"" + sym.number +
         "\" name=\"" + sym.name + "\" var=\"" + sym.code + (day ? "d" : "n") +
         "\"></symbol><precipitation></precipitation><windDirection deg=\"" + num(direction) +
         "\"></windDirection><windSpeed mps=\"" + num(wind) + "\"></windSpeed><temperature unit=\"celsius\" value=\"" +
         num(temp) + "\" min=\"" + num(temp - 1) + "\" max=\"" + num(temp + 1) +
         "\"></temperature><pressure unit=\"hPa\" value=\"1013\"></pressure><humidity value=\"" +
         std::to_string(static_cast<int>(humidity)) + "\" unit=\"%\"></humidity><clouds value=\"" + sym.name +
         "\" all=\"0\" unit=\"%\"></clouds></time>";
  }
  x += "</forecast></weatherdata>\n";
  return x;
}

}  // namespace tvserver
