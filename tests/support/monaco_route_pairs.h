// The pairs of positions the routing benchmark measures on the Monaco package and
// the Monaco road tests route between: two long trips across the extract and the
// places where a walk or a drive once went wrong (a start above a road tunnel, a
// start beside the motorway, the default position to a marina, a short cut down a
// track). Positions in WGS 84 degrees.
#pragma once

namespace tvtest {

struct MonacoRoutePair {
  const char* name;
  double lat1, lon1, lat2, lon2;
  const char* about;
};

inline constexpr MonacoRoutePair kMonacoRoutePairs[] = {
    {"A", 43.7503, 7.4376, 43.7285, 7.4123, "Carnier to Fontvieille"},
    {"B", 43.7230, 7.4050, 43.7590, 7.4740, "Cap d'Ail to Cap Martin"},
    {"C", 43.731335, 7.420127, 43.7396, 7.4276, "the Prince's Palace, above a road tunnel, to the Casino"},
    {"D", 43.7311424, 7.4197576, 43.724766, 7.416026, "the guide's default position to Port de Cap d'Ail"},
    {"E", 43.74634, 7.37769, 43.7455, 7.4005, "beside the A8 at its toll to La Turbie"},
    {"F", 43.7400, 7.4200, 43.7470, 7.4100, "up the hill where the track Chemin de la Cremaillere runs"},
};

}  // namespace tvtest
