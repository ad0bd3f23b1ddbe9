// Applies the settings and options to the platform's services before the first frame.
#pragma once

#include <string>

#include "platform/device/gpx.h"
#include "platform/device/settings.h"

struct Options;

// The preferences file inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.xml";

void applySettings(const plat::Settings& s, const Options& o, const plat::GpxTrack* track);
