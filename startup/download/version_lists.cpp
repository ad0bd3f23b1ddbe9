/*
 * Reads, writes and compares version lists, and deletes data files whose recorded version is out
 * of date. Line k of a list's text belongs to file k, so index 0 of a VersionLines is not used
 * here. An entry without a value means that the line was missing, which compares as different from
 * an empty line.
 */
#include "startup/download/version_lists.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/device/prefs.h"
#include "platform/device/file_write.h"
#include "state/data_folder.h"

namespace fs = std::filesystem;

namespace dataserver {

std::string partialName(std::string_view file) {
  std::string s(file);
  s += ".part";
  return s;
}

// A final line break adds no extra line, but blank lines in between are kept because position
// identifies the file: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      // CR LF is stepped over as one break; taken as two it would insert an empty line and shift
      // every later version by one file.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string trimmed(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  size_t b = 0, e = s.size();
  while (b < e && space(s[b])) ++b;
  while (e > b && space(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// Only the last line counts: "x\ndata\n" gives "data/". Empty text gives no value, while a lone
// line break gives "/".
std::optional<std::string> folderFromCheckFile(std::string_view text, bool trim) {
  std::vector<std::string> lines = splitLines(text);
  if (lines.empty()) return std::nullopt;
  std::string last = trim ? trimmed(lines.back()) : lines.back();
  return last + "/";
}

// Entries beyond the end of the text keep their earlier values, unlike in readVersionFile, which
// clears them. The result counts lines considered, even those a shorter list had no room for.
int takeVersionLines(std::string_view text, VersionLines& a, VersionLines* b) {
  std::vector<std::string> lines = splitLines(text);
  int taken = 0;
  for (int i = 1; i <= kVersionedFiles && i <= static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<size_t>(i - 1)];
    if (static_cast<size_t>(i) < a.size()) a[static_cast<size_t>(i)] = line;
    if (b && static_cast<size_t>(i) < b->size()) (*b)[static_cast<size_t>(i)] = line;
    ++taken;
  }
  return taken;
}

// On failure out is left untouched. Binary mode leaves the line breaks to splitLines.
bool readVersionFile(const std::string& path, VersionLines& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  std::vector<std::string> lines = splitLines(text);
  for (int k = 1; k <= kVersionedFiles && static_cast<size_t>(k) < out.size(); ++k) {
    if (static_cast<size_t>(k) <= lines.size())
      out[static_cast<size_t>(k)] = lines[static_cast<size_t>(k - 1)];
    else
      out[static_cast<size_t>(k)] = std::nullopt;
  }
  return true;
}

std::string versionFileText(const VersionLines& cr3) {
  std::string text;
  for (int k = 1; k <= kVersionedFiles; ++k) {
    if (static_cast<size_t>(k) < cr3.size() && cr3[static_cast<size_t>(k)])
      text += *cr3[static_cast<size_t>(k)];
    // Written for a missing entry as well, so later versions stay on their own lines; that entry
    // reads back as an empty string.
    text += '\n';
  }
  return text;
}

bool writeVersionFile(const std::string& path, const VersionLines& cr3) {
  return plat::replaceFile(path, versionFileText(cr3));
}

// dif[k] is true where the two versions are equal, while the result is true when at least one
// differs. Two missing entries count as equal. The size of dif limits which files are compared.
bool compareVersions(const VersionLines& local, const VersionLines& server,
                     std::vector<bool>& dif) {
  bool any = false;
  for (int k = 1; k <= kVersionedFiles && static_cast<size_t>(k) < dif.size(); ++k) {
    const size_t i = static_cast<size_t>(k);
    std::optional<std::string> a = i < local.size() ? local[i] : std::nullopt;
    std::optional<std::string> b = i < server.size() ? server[i] : std::nullopt;
    dif[i] = (a == b);
    if (!dif[i]) any = true;
  }
  return any;
}

namespace {

// Characters of a UTF-8 text (its code points).
size_t characters(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
  // counts as one character.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// A file with no record is deleted. A record shorter than kMinPurgeVersion keeps its file even if
// the server's version differs; for a longer one, a missing server version counts as different.
PurgeAction purgeAction(const std::optional<std::string>& recorded,
                        const std::optional<std::string>& serverVersion, bool fileExists) {
  if (!fileExists) return PurgeAction::Keep;
  if (!recorded) return PurgeAction::Delete;
  if (characters(*recorded) >= kMinPurgeVersion && recorded != serverVersion)
    return PurgeAction::DeleteAndForget;
  return PurgeAction::Keep;
}

void purgeStaleFiles(const std::vector<std::string>& names, const VersionLines& serverVersions) {
  for (int k = 1; k <= kVersionedFiles && static_cast<size_t>(k) < names.size(); ++k) {
    const std::string& name = names[static_cast<size_t>(k)];
    if (name.empty()) continue;
    const std::string file = datafolder::pathUnder(name);
    const std::string key = "_" + name;
    std::error_code ec;
    std::optional<std::string> recorded;
    // Keeps a key that was never written apart from one holding an empty string, as purgeAction
    // treats them differently.
    if (plat::Prefs::hasKey(key)) recorded = plat::Prefs::getString(key);
    std::optional<std::string> server = static_cast<size_t>(k) < serverVersions.size()
                                            ? serverVersions[static_cast<size_t>(k)]
                                            : std::nullopt;
    // If the existence test itself fails, exists returns false and the file is kept.
    switch (purgeAction(recorded, server, fs::exists(file, ec))) {
      case PurgeAction::Keep:
        break;
      case PurgeAction::DeleteAndForget:
        plat::Prefs::setString(key, "");
        fs::remove(file, ec);
        break;
      case PurgeAction::Delete:
        fs::remove(file, ec);
        break;
    }
    // Partial files go whatever the decision above, so this must not run while one of these files
    // is being fetched. An archived file's partial copy carries ".7z.part", hence the second name.
    fs::remove(datafolder::pathUnder(partialName(name)), ec);
    fs::remove(datafolder::pathUnder(partialName(name + ".7z")), ec);
  }
}

}  // namespace dataserver
