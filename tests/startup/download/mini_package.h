// A small guide package for the download tests: the 123 data files with made-up
// bodies (the archived ones as real 7z archives), the version list and the check
// file, laid out as the data server serves them:
//   ROOT/current.txt         "data1"
//   ROOT/data1/crc.bin       one version line per file
//   ROOT/data1/<server name> each file (name + ".7z" for the archived ones)
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dltest {

inline bool isArchiveNumber(int k) { return (k >= 7 && k <= 16) || (k >= 119 && k <= 121); }

// The made-up body of data file k: never 18 to 27 bytes long.
inline std::string bodyOfFile(int k, const std::string& version) {
  std::string b = "data file " + std::to_string(k) + " version " + version + "\n";
  while (b.size() < 40 + static_cast<size_t>(k) * 7) b += static_cast<char>('a' + (b.size() % 26));
  return b;
}

// Writes a 7z archive holding one file.
inline bool write7z(const std::string& archivePath, const std::string& entryName,
                    const std::string& bytes) {
  struct archive* a = archive_write_new();
  archive_write_set_format_7zip(a);
  if (archive_write_open_filename(a, archivePath.c_str()) != ARCHIVE_OK) {
    archive_write_free(a);
    return false;
  }
  struct archive_entry* e = archive_entry_new();
  archive_entry_set_pathname(e, entryName.c_str());
  archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
  archive_entry_set_filetype(e, AE_IFREG);
  archive_entry_set_perm(e, 0644);
  bool ok = archive_write_header(a, e) == ARCHIVE_OK &&
            archive_write_data(a, bytes.data(), bytes.size()) ==
                static_cast<la_ssize_t>(bytes.size());
  archive_entry_free(e);
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

struct MiniPackage {
  std::string root;                   // ends in "/"
  std::vector<std::string> names;     // data-file names by number
  std::vector<std::string> versions;  // version line by number (element 0 unused)

  std::string folder() const { return root + "data1/"; }
  static std::string serverName(const std::string& name, int k) {
    return isArchiveNumber(k) ? name + ".7z" : name;
  }

  // Writes file k (and the version list) with version `v`.
  bool writeFile(int k, const std::string& v) { return writeBody(k, v) && writeVersionList(); }

  bool writeBody(int k, const std::string& v) {
    versions[static_cast<size_t>(k)] = v;
    const std::string& name = names[static_cast<size_t>(k)];
    const std::string body = bodyOfFile(k, v);
    bool ok;
    if (isArchiveNumber(k)) {
      ok = write7z(folder() + name + ".7z", name, body);
    } else {
      std::ofstream(folder() + name, std::ios::binary) << body;
      ok = true;
    }
    return ok;
  }

  bool writeVersionList() const {
    std::ofstream out(folder() + "crc.bin", std::ios::binary);
    for (int k = 1; k <= 122; ++k) out << versions[static_cast<size_t>(k)] << "\r\n";
    return static_cast<bool>(out);
  }

  // The whole package under `rootDir` for the table `fileNames`.
  static MiniPackage make(const std::string& rootDir, const std::vector<std::string>& fileNames) {
    MiniPackage p;
    p.root = rootDir;
    p.names = fileNames;
    p.versions.assign(fileNames.size(), "");
    std::filesystem::create_directories(p.folder());
    std::ofstream(p.root + "current.txt", std::ios::binary) << "old\ndata1\n";
    for (int k = 1; k < static_cast<int>(fileNames.size()); ++k)
      p.writeBody(k, "1.0-" + std::to_string(k * 7919 % 1000));
    // File 0 is the version list itself.
    p.writeVersionList();
    return p;
  }
};

}  // namespace dltest
