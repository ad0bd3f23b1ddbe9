// The program's settings file and the platform's own settings groups. The file is
// read once at start-up (--settings FILE); every value has a default.
//
// File format: a <settings> root holding one element per group, the values as
// attributes (points, boxes and line lists as child elements), for example
//
//   <settings>
//     <adNetwork fill="0.5" latency="1"/>
//     <device language="el" reachability="mobile" gyroscope="true">
//       <position latitude="43.75" longitude="7.43"/>
//     </device>
//   </settings>
//
// The mechanism knows no group by itself: each room registers its groups with a
// SettingsGroups (the group's element name, the value struct it fills, and the
// list of its keys). The platform registers its two groups, `device` (the
// simulated device and its native services) and `adNetwork` (the simulated advert
// network); the program registers its own groups the same way before the file is
// read.
//
// Attributes left out keep their values. An unknown element or attribute, or a
// value that does not read as its type, is an error naming the file and line, and
// then no group changes. describe() lists every key with its type and default
// (tarvolen --help-settings prints it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct GeoPoint {
  double latitude = 0, longitude = 0;
};

struct GeoBox {
  double west = 0, south = 0, east = 0, north = 0;
  bool contains(double latitude, double longitude) const {
    return latitude >= south && latitude <= north && longitude >= west && longitude <= east;
  }
};

// A named box (one of a repeated list, such as the towns of a region).
struct NamedGeoBox {
  std::string name;
  GeoBox box;
};

// The kind of one key's value.
enum class SettingKind {
  String,  // any text (or one of `choices` when given)
  Int,
  Double,
  Float,
  Bool,    // true/false or 1/0
  Point,   // child element with latitude and longitude
  Box,     // child element with west, south, east and north
  Lines,   // child element holding <line> elements
  NamedBoxes,  // repeated child elements with name, west, south, east and north; the
               // first one of a file replaces the list
};

// One key of a group and where its value lives.
struct SettingField {
  const char* key;
  SettingKind kind;
  void* ptr;  // std::string, int, double, float, bool, GeoPoint, GeoBox, std::vector<std::string>
              // or std::vector<NamedGeoBox>
  std::vector<const char*> choices = {};  // allowed texts, when the value is one of a few
};

// A set of registered groups that one settings file fills.
class SettingsGroups {
 public:
  // Registers group `name` whose values live in `values`; `fields(v)` lists the
  // keys of a value struct `v` of the group's type (called on the live values, on
  // working copies and on a default-made struct for describe()). Groups are listed
  // by `rank`, then in the order they were added. Adding a name again replaces it.
  template <class T>
  void add(std::string name, T& values, std::vector<SettingField> (*fields)(T&), int rank = 0) {
    Group g;
    g.name = std::move(name);
    g.rank = rank;
    g.copy = [&values] { return std::shared_ptr<void>(std::make_shared<T>(values)); };
    g.defaults = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    g.fields = [fields](void* v) { return fields(*static_cast<T*>(v)); };
    g.commit = [&values](void* v) { values = *static_cast<T*>(v); };
    put(std::move(g));
  }
  // Reads a settings text over the current values. On failure returns false,
  // leaves every group as it was and sets `error` to "NAME:LINE: what is wrong".
  bool parse(const std::string& text, const std::string& nameForErrors, std::string& error) const;
  // parse() of a file's text; an unreadable file is an error too.
  bool load(const std::string& path, std::string& error) const;
  // One line per key: "group.key (type) = default".
  std::string describe() const;

 private:
  struct Group {
    std::string name;
    int rank = 0;
    std::function<std::shared_ptr<void>()> copy, defaults;
    std::function<std::vector<SettingField>(void*)> fields;
    std::function<void(void*)> commit;
  };
  void put(Group g);
  std::vector<Group> groups_;
};

// The platform's own settings groups.
struct Settings {
  // The simulated device and its native services.
  struct Device {
    std::string platform = "android";  // android, iphone, linux
    std::string language = "en";       // the device language the app bridge reports
    bool translatorInstalled = false;
    std::string reachability = "lan";  // none, mobile, lan
    bool locationEnabled = true;       // the user allows location services
    bool locationFails = false;        // starting the location service fails
    double locationStartDelay = 0.5;   // seconds until the service runs
    GeoPoint position{43.7384, 7.4246};  // the fixed position when no track is given
    float heading = 0;
    bool gyroscope = false;
    bool appBridgeFails = false;       // the app's own plug-in calls fail
    bool openExternally = true;        // the desktop really opens URLs and shares (else, and
                                       // always when headless, they are recorded)
  } device;

  // The simulated advert network.
  struct AdNetwork {
    double fill = 1.0;     // share of requests that get an advert, 0 to 1
    double latency = 0.5;  // seconds until a request is answered
    int failFirst = 0;     // the first N requests fail
    int bannerHeight = 100;  // pixels
    int seed = 1;          // the fill's random sequence
  } adNetwork;

  // The rank of the platform's groups: they are listed after the rooms' (rank 0).
  static constexpr int kPlatformRank = 100;

  // The loaded values (defaults until load()).
  static const Settings& get();
  static Settings& mutableGet();  // tests and start-up only
  // The program's groups: the platform's two, bound to mutableGet(), and whatever
  // the rooms above register before the file is read.
  static SettingsGroups& groups();
  // groups().load(): reads the settings file into every registered group.
  static bool load(const std::string& path, std::string& error);
  // Reads a text holding the platform's groups only into `out` (no other group is
  // known); on failure `out` is unchanged.
  static bool parse(const std::string& text, const std::string& nameForErrors, Settings& out,
                    std::string& error);
  // groups().describe().
  static std::string describe();
  // Registers the platform's groups of `values` with `groups`.
  static void registerGroups(SettingsGroups& groups, Settings& values);
};

}  // namespace plat
