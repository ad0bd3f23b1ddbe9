// The data-file table, the per-file flags, the language code tables, the data
// folders and the data-server location: class-wide fields of `intro`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

struct introDataFiles {
  static constexpr int kFileCount = 123;
  // File numbers the readers and the download flow refer to.
  static constexpr int kCrc = 0, kLang = 1, kAttCommon = 2, kAttLangFirst = 3,
                       kNamesFirst = 7, kMarkCommon = 11, kScommon = 12, kSDFirst = 13,
                       kPhotoIndex = 17, kFirstPack = 18, kLastPack = 117, kMenuPackage = 118,
                       kNodes = 119, kWays = 120, kCross = 121, kMap = 122;

  // File names by file number, filled at creation.
  static inline std::vector<std::string> binN = std::vector<std::string>(kFileCount);
  // Codes of the data files by language index (index 2 reads the "de" files), and
  // the codes of the menu file's text elements.
  static inline const std::array<std::string, 4> Language{"el", "en", "de", "fr"};
  static inline const std::array<std::string, 4> _Language{"el", "en", "ru", "fr"};

  // Per file: present and valid; unchanged on the server at the last check; already
  // read in this process and unchanged since.
  static inline std::vector<bool> bins = std::vector<bool>(kFileCount);
  static inline std::vector<bool> dif = std::vector<bool>(kFileCount);
  static inline std::vector<bool> sif = std::vector<bool>(kFileCount);
  // Version lines: local list, server list, lines to store with each download.
  // An element past the end of its list is absent (nullopt), unlike an empty line.
  static inline std::vector<std::optional<std::string>> cr1 =
      std::vector<std::optional<std::string>>(kFileCount);
  static inline std::vector<std::optional<std::string>> cr2 =
      std::vector<std::optional<std::string>>(kFileCount);
  static inline std::vector<std::optional<std::string>> cr3 =
      std::vector<std::optional<std::string>>(kFileCount);

  // Data folders, each ending in "/".
  static inline std::string dataPath;
  static inline std::string wmsPath;
  static inline std::string thumbsPath;
  static inline std::string customPath;

  // Data-server location.
  static inline std::string htt = "http://";
  static inline std::string host;
  static inline std::string uri;
  static inline std::string folder;
  static inline std::string fileToCheck = "current.txt";
};
