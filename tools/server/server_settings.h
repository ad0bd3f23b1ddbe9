// Settings of the local server: built-in defaults, then an INI settings file, then
// the command line. The file's keys are described in README.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/server/faults.h"

namespace tvserver {

struct Settings {
  std::string root;                       // the package folder (--root)
  std::string address = "127.0.0.1";
  int port = 8080;                        // 0: any free port
  std::string basePath = "/tarvolen/data/";
  int stallSeconds = 30;                  // how long a stalled answer stays silent
  int requestSeconds = 5;                 // how long a request may take to arrive
  int answerDelayMs = 0;                  // every answer waits this long first

  std::string messagesPath = "/tarvolen/messages.txt";
  std::string messagesFile = "tarvolen/messages.txt";  // as the package builder places it

  std::string commentsPath = "/tarvolen/comments/";
  std::string commentKey = "tarvolenkey";  // the shared signing key (a dummy for local use)
  std::string commentDatabase;             // "": ROOT/.server/comments.sqlite

  std::string weatherPath = "/data/2.5/forecast";
  std::string weatherNow;                  // "": the clock; else "yyyy-MM-ddThh:mm:ss" (UTC)

  std::string tileFolder = "tiles";
  std::vector<std::string> tilePaths{"/topo/", "/hot/", "/osmfr/"};

  std::string photosPath = "/photos/";
  std::string photoFolder = "photos";

  std::map<std::string, Fault> faults;     // request path -> fault
};

// Reads an INI file over `s`. False with a message on an unreadable file, an
// unknown section or key, or a bad value.
bool loadSettingsFile(const std::string& file, Settings& s, std::string& error);

// Parses the command line over `s` (a --settings file is read first, so the other
// options override it). False with a message on bad arguments; `help` is set for --help.
bool parseCommandLine(int argc, char** argv, Settings& s, bool& help, std::string& error);

// Checks what the options leave and fills derived defaults.
bool finishSettings(Settings& s, std::string& error);

extern const char* const kUsage;

}  // namespace tvserver
