/*
 * Unpacking makes two passes over the archive with separate readers. The first looks only at entry
 * names and kinds and can refuse the archive while the target folder is still untouched; the
 * second creates folders and writes files. Both passes use the same path and kind rules, so they
 * must stay in step if either is changed. Failures travel up as a false result with a message, and
 * the first one ends the work.
 */
#include "platform/codec/archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace plat::codec {

namespace fs = std::filesystem;

namespace {

// Owns the libarchive handle, so early returns release it. The handle moves only forward through
// the archive, which is why each pass opens its own.
struct Reader {
  archive* a = nullptr;
  Reader() {
    a = archive_read_new();
    archive_read_support_format_all(a);
    archive_read_support_filter_all(a);
  }
  ~Reader() {
    if (a) archive_read_free(a);
  }
  bool open(const std::string& path) {
    return archive_read_open_filename(a, path.c_str(), 64 * 1024) == ARCHIVE_OK;
  }
  std::string error() const {
    const char* e = archive_error_string(a);
    return e ? e : "unreadable archive";
  }
};

// The entry's path relative to the target folder, or empty when it would reach
// outside it.
fs::path safeRelative(const char* name) {
  if (!name || !*name) return {};
  fs::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return {};
  // Rebuilding from the parts drops empty and "." components: "./a/./b" becomes "a/b". A ".." is
  // refused wherever it stands, even in "a/../b", which would stay inside.
  fs::path out;
  for (const auto& part : p) {
    std::string s = part.string();
    if (s.empty() || s == ".") continue;
    if (s == "..") return {};
    out /= part;
  }
  return out;
}

// True for names such as "." and "./", and also for an empty name; two dots in a row make it
// false.
bool isDotPath(const std::string& name) {
  for (char c : name)
    if (c != '.' && c != '/') return false;
  return name.find("..") == std::string::npos;
}

enum class EntryKind { File, Directory, Refused };

EntryKind kindOf(archive_entry* e) {
  // Links are tested before the type, because a hard link entry can carry the type of a regular
  // file and would otherwise pass as one.
  if (archive_entry_hardlink(e) || archive_entry_symlink(e)) return EntryKind::Refused;
  switch (archive_entry_filetype(e)) {
    case AE_IFREG: return EntryKind::File;
    case AE_IFDIR: return EntryKind::Directory;
    case 0: return EntryKind::File;  // some writers leave the type unset for files
    default: return EntryKind::Refused;
  }
}

// Checks every entry's name and kind without writing anything.
bool checkEntries(const std::string& archivePath, std::string& error) {
  Reader r;
  if (!r.open(archivePath)) {
    error = r.error();
    return false;
  }
  archive_entry* e = nullptr;
  int rc;
  // A header read with a warning is still usable. The loop ends on the end mark or on a real
  // error, and the test after it tells the two apart.
  while ((rc = archive_read_next_header(r.a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
    const char* raw = archive_entry_pathname(e);
    std::string name = raw ? raw : "";
    EntryKind kind = kindOf(e);
    if (kind == EntryKind::Refused) {
      error = "entry is a link or device: " + name;
      return false;
    }
    // Only a folder entry may name the target folder itself ("." or "./").
    if (safeRelative(raw).empty() && (kind != EntryKind::Directory || !isDotPath(name))) {
      error = "entry outside the target folder: " + name;
      return false;
    }
  }
  if (rc != ARCHIVE_EOF) {
    error = r.error();
    return false;
  }
  return true;
}

// The temporary file lies beside its target, so the rename stays within one folder. A ".part" file
// left from an earlier run is truncated by the "wb" mode.
bool writeEntry(archive* a, const fs::path& target, std::string& error) {
  fs::path tmp = target;
  tmp += ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot write " + target.string();
    return false;
  }
  const void* buf = nullptr;
  size_t size = 0;
  la_int64_t offset = 0, written = 0;
  int rc;
  bool ok = true;
  // Only ARCHIVE_OK continues, so a warning while reading data also fails the entry.
  while ((rc = archive_read_data_block(a, &buf, &size, &offset)) == ARCHIVE_OK) {
    // With 4096 bytes written and the next block at offset 10000, the position jumps to 10000 and
    // the gap reads back as zeros.
    if (offset > written) {
      // A sparse hole: fill it so the file has its full length.
      if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) ok = false;
      written = offset;
    }
    if (ok && size && std::fwrite(buf, 1, size, f) != size) ok = false;
    written += static_cast<la_int64_t>(size);
    if (!ok) break;
  }
  // A failed write leaves the loop with ok false, so it gets the write message and not the
  // archive's.
  if (ok && rc != ARCHIVE_EOF) {
    ok = false;
    const char* e = archive_error_string(a);
    error = e ? e : "damaged archive";
  } else if (!ok) {
    error = "cannot write " + target.string();
  }
  // Closing flushes buffered bytes, so a full disk may show only here; this must come before the
  // rename.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = "cannot write " + target.string();
  }
  std::error_code ec;
  if (ok) {
    fs::rename(tmp, target, ec);
    if (ec) {
      ok = false;
      error = "cannot write " + target.string();
    }
  }
  if (!ok) fs::remove(tmp, ec);
  return ok;
}

}  // namespace

ExtractResult extractArchive(const std::string& archivePath, const std::string& destDir) {
  ExtractResult res;
  std::error_code ec;
  if (!fs::is_regular_file(archivePath, ec)) {
    res.error = "archive missing: " + archivePath;
    return res;
  }
  if (!checkEntries(archivePath, res.error)) return res;
  fs::path root(destDir);
  fs::create_directories(root, ec);
  // The folder itself is tested, since create_directories also returns false when it already
  // exists.
  if (!fs::is_directory(root, ec)) {
    res.error = "cannot create " + destDir;
    return res;
  }
  Reader r;
  if (!r.open(archivePath)) {
    res.error = r.error();
    return res;
  }
  archive_entry* e = nullptr;
  int rc;
  while ((rc = archive_read_next_header(r.a, &e)) == ARCHIVE_OK || rc == ARCHIVE_WARN) {
    fs::path rel = safeRelative(archive_entry_pathname(e));
    EntryKind kind = kindOf(e);
    if (rel.empty()) {
      archive_read_data_skip(r.a);
      continue;  // "." entries
    }
    fs::path target = root / rel;
    if (kind == EntryKind::Directory) {
      fs::create_directories(target, ec);
      if (!fs::is_directory(target, ec)) {
        res.error = "cannot create " + target.string();
        return res;
      }
      continue;
    }
    // An archive may list a file without listing its folder first.
    fs::create_directories(target.parent_path(), ec);
    std::error_code ec2;
    if (fs::is_directory(target, ec2)) {
      res.error = "a folder stands where a file belongs: " + target.string();
      return res;
    }
    if (!writeEntry(r.a, target, res.error)) return res;
    // Counted only after the rename, so after a later failure the number still tells how many
    // files were completed.
    ++res.files;
  }
  if (rc != ARCHIVE_EOF) {
    res.error = r.error();
    return res;
  }
  res.ok = true;
  return res;
}

}  // namespace plat::codec
