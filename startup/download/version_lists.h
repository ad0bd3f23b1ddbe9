// The version lists of the data files and the texts around them: the check file
// that names the current data folder, the server's version list "crc.bin", the local
// copy that is rewritten after a complete download, and the purge of stale files
// before a first download.
//
// A version text is opaque: it is only compared for equality. Line k of a list
// (k = 1 ... 122) belongs to data file k; element 0 is never used. An element past
// the end of a list is absent (nullopt), which differs from an empty line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dataserver {

using VersionLines = std::vector<std::optional<std::string>>;

// Data files with a version line: 1 ... kVersionedFiles.
inline constexpr int kVersionedFiles = 122;
// A recorded version shorter than this protects its file from the purge.
inline constexpr size_t kMinPurgeVersion = 6;

// The name a data file is downloaded under until its body is complete; only a
// complete file is renamed to its own name.
std::string partialName(std::string_view file);

// Splits a text into lines at LF, CR LF or CR. A line end at the very end of the
// text starts no further line; an empty text has no line. A UTF-8 byte-order mark
// at the start is dropped.
std::vector<std::string> splitLines(std::string_view text);

// White space removed from both ends.
std::string trimmed(std::string_view s);

// The data folder a check file names: its last line + "/", trimmed first when
// `trim` is set. No value when the file has no line.
std::optional<std::string> folderFromCheckFile(std::string_view text, bool trim);

// Stores line i of `text` into element i of `a` (and of `b`, when given) for
// i = 1 ... kVersionedFiles while the text has lines; lines past the last file are
// ignored, and elements without a line keep their value. Returns the lines taken.
int takeVersionLines(std::string_view text, VersionLines& a, VersionLines* b = nullptr);

// The local list file: element k = line k for k = 1 ... kVersionedFiles, absent past
// the end of the file. False (and `out` untouched) when the file cannot be read.
bool readVersionFile(const std::string& path, VersionLines& out);

// The bytes of the local list: exactly kVersionedFiles lines, line k = cr3[k] (an
// absent element gives an empty line), each ended by LF; UTF-8 without a byte-order
// mark.
std::string versionFileText(const VersionLines& cr3);

// Writes versionFileText(cr3) to a temporary file next to `path` and renames it over
// `path`. False, with `path` as it was, when that fails.
bool writeVersionFile(const std::string& path, const VersionLines& cr3);

// For k = 1 ... kVersionedFiles: dif[k] = (local[k] equals server[k]), absent equal
// to absent only. True when any file differs.
bool compareVersions(const VersionLines& local, const VersionLines& server,
                     std::vector<bool>& dif);

// What the purge does with one data file.
enum class PurgeAction { Keep, Delete, DeleteAndForget };

// The purge rule: a file with a recorded version of at least kMinPurgeVersion
// characters that differs from the server's (`serverVersion`) is deleted and its
// recorded version set to ""; a file with no recorded version is deleted; every
// other file stays. A file that does not exist is never touched.
PurgeAction purgeAction(const std::optional<std::string>& recorded,
                        const std::optional<std::string>& serverVersion, bool fileExists);

// Runs the purge over files 1 ... kVersionedFiles of `names` in the data folder, reading
// and writing the recorded versions in the preferences ("_" + name). Also removes a
// partly downloaded copy left under the download's temporary name.
void purgeStaleFiles(const std::vector<std::string>& names, const VersionLines& serverVersions);

}  // namespace dataserver
