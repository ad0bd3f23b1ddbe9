// The command line of the tarvolen program.
#pragma once

#include <string>

struct Options {
  std::string dataDir;        // --data DIR (default: the per-user data folder)
  bool headless = false;      // --headless
  bool paced = false;         // --paced (with --headless)
  long long frames = -1;      // --frames N (-1: until the app quits)
  std::string script;         // --script FILE
  std::string profile = "phone";  // --profile phone|tablet|small
  std::string gps;            // --gps FILE
  std::string settings;       // --settings FILE
  std::string screenshotDir;  // --screenshot-dir DIR
  bool help = false;          // --help
  bool helpSettings = false;  // --help-settings
};

// Parses argv. On a usage error returns false and sets `error` to one line.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
