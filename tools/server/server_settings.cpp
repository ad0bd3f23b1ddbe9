/*
 * Settings are layered over one Settings object that the caller owns. parseCommandLine gathers the
 * options, reads the settings file if one is named, and then lays the other options on top;
 * finishSettings checks the result and fills in what is derived from it, so it must run last.
 * Values are written as they are read, so after a false return the object may hold a mix of old
 * and new ones. Failures come back as message text for the caller to show; nothing is printed
 * here.
 */
#include "tools/server/server_settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/server/weather_forecast.h"

namespace tvserver {

namespace fs = std::filesystem;

const char* const kUsage =
    "usage: tarvolen-server --root DIR [--port N] [--address A] [--base-path P] [--settings FILE]\n"
    "  --root DIR       the guide package folder to serve\n"
    "  --port N         TCP port; 0 picks a free one (default 8080)\n"
    "  --address A      address to listen on (default 127.0.0.1)\n"
    "  --base-path P    URL path of the data files (default /tarvolen/data/)\n"
    "  --settings FILE  an INI settings file (see tools/server/README.md)\n"
    "The server prints \"listening on ADDRESS:PORT\" once it accepts connections.\n";

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  // A blank string has no first character to keep, so it is answered before `a` is used as an
  // offset.
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The whole text must be the number: "", "+80", " 80" and "80a" all fail, as does a value too
// large for int. `out` is written only on success, so a caller's default survives a bad value.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A run of spaces or tabs counts as one separator, so no empty word comes out. Blank text gives an
// empty list.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t a = s.find_first_not_of(" \t", i);
    if (a == std::string::npos) break;
    const size_t b = s.find_first_of(" \t", a);
    out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    i = b == std::string::npos ? s.size() : b;
  }
  return out;
}

// Sets one key; false with a message for an unknown key or a bad value.
bool setKey(Settings& s, const std::string& section, const std::string& key, const std::string& value,
            std::string& error) {
  auto text = [&](std::string& field) {
    field = value;
    return true;
  };
  // On a bad value the field keeps what it had and the message names the accepted range.
  auto number = [&](int& field, int lo, int hi) {
    if (parseInt(value, lo, hi, field)) return true;
    error = "[" + section + "] " + key + " must be a whole number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  };
  // Here the keys are request paths, not fixed names, so the section is handled before the table
  // lookup. A path given twice keeps the later fault.
  if (section == "faults") {
    const auto f = parseFault(value);
    if (!f) {
      error = "[faults] " + key + ": unknown fault \"" + value + "\"";
      return false;
    }
    s.faults[key] = *f;
    return true;
  }
  using Setter = std::function<bool()>;
  // The table is rebuilt on each call because its lambdas refer to this call's `s`, `value` and
  // `error`. Building it changes nothing; only the one setter picked below runs.
  const std::map<std::string, Setter> keys = {
      {"server.address", [&] { return text(s.address); }},
      {"server.port", [&] { return number(s.port, 0, 65535); }},
      {"server.base_path", [&] { return text(s.basePath); }},
      {"server.stall_seconds", [&] { return number(s.stallSeconds, 0, 3600); }},
      {"server.request_seconds", [&] { return number(s.requestSeconds, 1, 3600); }},
      {"server.answer_delay_ms", [&] { return number(s.answerDelayMs, 0, 10000); }},
      {"messages.path", [&] { return text(s.messagesPath); }},
      {"messages.file", [&] { return text(s.messagesFile); }},
      {"comments.path", [&] { return text(s.commentsPath); }},
      {"comments.key", [&] { return text(s.commentKey); }},
      {"comments.database", [&] { return text(s.commentDatabase); }},
      {"weather.path", [&] { return text(s.weatherPath); }},
      {"weather.now", [&] { return text(s.weatherNow); }},
      {"tiles.folder", [&] { return text(s.tileFolder); }},
      {"tiles.paths", [&] {
         // The list replaces the default paths, it does not add to them.
         s.tilePaths = words(value);
         return true;
       }},
      {"photos.path", [&] { return text(s.photosPath); }},
      {"photos.folder", [&] { return text(s.photoFolder); }},
  };
  const auto it = keys.find(section + "." + key);
  if (it == keys.end()) {
    error = "unknown setting [" + section + "] " + key;
    return false;
  }
  return it->second();
}

// The empty test comes first because front() and back() need a character. A lone "/" passes both
// as a file path and as a folder.
bool urlPath(const std::string& name, const std::string& p, bool folder, std::string& error) {
  if (p.empty() || p.front() != '/' || (folder && p.back() != '/')) {
    error = name + " must begin with \"/\"" + (folder ? std::string(" and end with \"/\"") : std::string());
    return false;
  }
  return true;
}

}  // namespace

bool loadSettingsFile(const std::string& file, Settings& s, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the settings file " + file;
    return false;
  }
  std::string line, section;
  // Blank and comment lines are counted too, so `n` matches what an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    // Trimming also drops the carriage return of a file with Windows line ends. A "#" or ";"
    // starts a comment only at the beginning of a line; further on it belongs to the value.
    line = trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const std::string where = file + ":" + std::to_string(n) + ": ";
    if (line.front() == '[') {
      if (line.back() != ']') {
        error = where + "a section name must end with \"]\"";
        return false;
      }
      // "[ server ]" and "[server]" name the same section. "[]" leaves the name empty, and the
      // keys after it are then refused.
      section = trim(line.substr(1, line.size() - 2));
      continue;
    }
    // The value never holds "=", a [faults] key (a request path) might.
    const size_t eq = line.rfind('=');
    // With the last "=" as the split, "/a?x=1 = F" gives the key "/a?x=1" and the value "F". A key
    // above the first section header is refused.
    if (eq == std::string::npos || section.empty()) {
      error = where + "expected \"key = value\" inside a [section]";
      return false;
    }
    std::string msg;
    if (!setKey(s, section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)), msg)) {
      error = where + msg;
      return false;
    }
  }
  return true;
}

// Options are first collected and only then applied, so --settings may stand anywhere on the line
// without undoing the others. An option given twice keeps its last value.
bool parseCommandLine(int argc, char** argv, Settings& s, bool& help, std::string& error) {
  help = false;
  std::map<std::string, std::string> opts;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Help ends parsing at once, with `s` untouched and later arguments unread.
    if (a == "--help" || a == "-h") {
      help = true;
      return true;
    }
    std::string value;
    const size_t eq = a.find('=');
    // The split is at the first "=", so a value may contain more of them. Without "=", the next
    // argument is taken as the value whatever it looks like, even if it starts with "--".
    if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      error = "missing value after " + a;
      return false;
    }
    if (a != "--root" && a != "--port" && a != "--address" && a != "--base-path" && a != "--settings") {
      error = "unknown option " + a;
      return false;
    }
    opts[a] = value;
  }
  if (opts.count("--settings") && !loadSettingsFile(opts["--settings"], s, error)) return false;
  if (opts.count("--root")) s.root = opts["--root"];
  if (opts.count("--address")) s.address = opts["--address"];
  if (opts.count("--base-path")) s.basePath = opts["--base-path"];
  if (opts.count("--port") && !parseInt(opts["--port"], 0, 65535, s.port)) {
    error = "--port must be a number from 0 to 65535";
    return false;
  }
  return true;
}

bool finishSettings(Settings& s, std::string& error) {
  std::error_code ec;
  if (s.root.empty()) {
    error = "--root is required";
    return false;
  }
  if (!fs::is_directory(s.root, ec)) {
    error = "the package folder " + s.root + " does not exist";
    return false;
  }
  // canonical() needs an existing path, hence the folder check before it. It makes the path
  // absolute and resolves symbolic links.
  s.root = fs::canonical(s.root, ec).string();
  if (ec) {
    error = "cannot open the package folder " + s.root;
    return false;
  }
  if (!urlPath("base_path", s.basePath, true, error) || !urlPath("[messages] path", s.messagesPath, false, error) ||
      !urlPath("[comments] path", s.commentsPath, true, error) ||
      !urlPath("[weather] path", s.weatherPath, false, error) || !urlPath("[photos] path", s.photosPath, true, error)) {
    return false;
  }
  for (const std::string& p : s.tilePaths) {
    if (!urlPath("[tiles] paths", p, true, error)) return false;
  }
  // The parsed time is thrown away: this only tests the text, which stays in the settings as it
  // was written.
  int64_t fixedNow = 0;
  if (!s.weatherNow.empty() && !parseUtc(s.weatherNow, fixedNow)) {
    error = "[weather] now must be a time yyyy-MM-ddThh:mm:ss";
    return false;
  }
  if (s.commentKey.empty()) {
    error = "[comments] key must not be empty";
    return false;
  }
  // This follows the canonical() step so that the default database path is absolute too.
  if (s.commentDatabase.empty()) s.commentDatabase = (fs::path(s.root) / ".server" / "comments.sqlite").string();
  return true;
}

}  // namespace tvserver
