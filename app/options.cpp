/*
 * Turns the command line into an Options object in one pass over argv. Each option either takes a
 * value, through the take step, or is a bare flag, through the flag step; both accept or refuse
 * the inline "--name=value" form and set the error line themselves. Parsing stops at the first
 * error, and rules that join two options are tested after the loop, so the order of options does
 * not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cstring>

// main() prints this to stdout for --help and to stderr after a usage error. It is kept by hand
// beside the parser, so a new option needs a line here as well.
const char* usageText() {
  return "usage: tarvolen [options]\n"
         "  --data DIR            the app's persistent data folder\n"
         "                        (default: $XDG_DATA_HOME/tarvolen or ~/.local/share/tarvolen)\n"
         "  --headless            run without a window on a virtual clock\n"
         "  --paced               with --headless: each frame also waits for its time, 1/30 s\n"
         "                        of real time apart as in the window (for measuring)\n"
         "  --frames N            run N frames, then quit the way the app quits\n"
         "  --script FILE         play timed input (taps, drags, pinches, keys, dialog answers,\n"
         "                        GPS fixes; the format is in the README)\n"
         "  --profile NAME        the device: phone (720x1280, 320 dpi; default),\n"
         "                        tablet (1200x1920, 240 dpi) or small (320x480, 160 dpi)\n"
         "  --gps FILE            replay a GPX track as the location\n"
         "  --settings FILE       read the settings (servers, services, region, device) from XML\n"
         "  --screenshot-dir DIR  where the script's screenshots are written\n"
         "  --help-settings       list every setting with its default\n"
         "  --help                this text\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value;
    bool hasInline = false;
    if (a.rfind("--", 0) == 0) {
      // The split is at the first "=", so "--data=a=b" gives the option "--data" and the value
      // "a=b".
      size_t eq = a.find('=');
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        hasInline = true;
      }
    }
    // Without an inline value the next argument is used up, whatever it looks like: "--data
    // --headless" names a folder "--headless". An empty value is refused in both forms, as in
    // "--data=".
    auto take = [&](std::string& dst) {
      if (hasInline) {
        dst = value;
      } else if (i + 1 < argc) {
        dst = argv[++i];
      } else {
        error = "option " + a + " needs a value";
        return false;
      }
      if (dst.empty()) {
        error = "option " + a + " needs a value";
        return false;
      }
      return true;
    };
    auto flag = [&]() {
      if (!hasInline) return true;
      error = "option " + a + " takes no value";
      return false;
    };
    if (a == "--headless") {
      if (!flag()) return false;
      o.headless = true;
    } else if (a == "--paced") {
      if (!flag()) return false;
      o.paced = true;
    } else if (a == "--help" || a == "-h") {
      if (!flag()) return false;
      o.help = true;
    } else if (a == "--help-settings") {
      if (!flag()) return false;
      o.helpSettings = true;
    } else if (a == "--data") {
      if (!take(o.dataDir)) return false;
    } else if (a == "--frames") {
      std::string n;
      if (!take(n)) return false;
      long long v = 0;
      auto r = std::from_chars(n.data(), n.data() + n.size(), v);
      // The end pointer must reach the end of the text, otherwise "12x" would pass as 12. Numbers
      // too large for the type set ec, and negative ones are refused, so the default of -1 cannot
      // be given by hand; 0 is accepted.
      if (r.ec != std::errc() || r.ptr != n.data() + n.size() || v < 0) {
        error = "--frames needs a whole number of frames, not \"" + n + "\"";
        return false;
      }
      o.frames = v;
    } else if (a == "--script") {
      if (!take(o.script)) return false;
    } else if (a == "--profile") {
      if (!take(o.profile)) return false;
      // main() uses the result of findProfile() directly, so a name allowed here must be one that
      // it knows.
      if (o.profile != "phone" && o.profile != "tablet" && o.profile != "small") {
        error = "--profile is phone, tablet or small, not \"" + o.profile + "\"";
        return false;
      }
    } else if (a == "--gps") {
      if (!take(o.gps)) return false;
    } else if (a == "--settings") {
      if (!take(o.settings)) return false;
    } else if (a == "--screenshot-dir") {
      if (!take(o.screenshotDir)) return false;
    } else {
      error = "unknown option " + std::string(argv[i]);
      return false;
    }
  }
  if (o.paced && !o.headless) {
    error = "--paced goes with --headless (the window always keeps real time)";
    return false;
  }
  return true;
}
