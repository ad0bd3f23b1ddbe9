/*
 * Packs one byte buffer into a 7z archive in memory through libarchive, which hands its output to
 * append, and append adds it to the caller's vector.
 */
#include "tools/pack/archive7z.h"

#include <archive.h>
#include <archive_entry.h>

namespace tvpack {

namespace {
// Returning n tells libarchive that the whole block was taken; a smaller count would mean a
// partial write.
la_ssize_t append(struct archive*, void* ctx, const void* buf, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  const auto* b = static_cast<const uint8_t*>(buf);
  out->insert(out->end(), b, b + n);
  return static_cast<la_ssize_t>(n);
}
}  // namespace

bool make7z(const std::string& entryName, const std::vector<uint8_t>& data, std::vector<uint8_t>& out,
            std::string* error) {
  out.clear();
  struct archive* a = archive_write_new();
  // A last block size of 1 turns off padding at the end of the output.
  bool ok = archive_write_set_format_7zip(a) == ARCHIVE_OK &&
            archive_write_set_bytes_in_last_block(a, 1) == ARCHIVE_OK &&
            archive_write_open2(a, &out, nullptr, append, nullptr, nullptr) == ARCHIVE_OK;
  if (ok) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, entryName.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
    ok = archive_write_header(a, e) == ARCHIVE_OK;
    size_t done = 0;
    // A single call may accept only part of the data, so done moves on by what was taken.
    while (ok && done < data.size()) {
      const la_ssize_t n = archive_write_data(a, data.data() + done, data.size() - done);
      if (n <= 0) ok = false;
      else done += static_cast<size_t>(n);
    }
    archive_entry_free(e);
  }
  if (!ok && error) *error = std::string("7z: ") + (archive_error_string(a) ? archive_error_string(a) : "write failed");
  // Closing finishes the archive and can still call append, so out is complete only after it, and
  // a failure here counts. An earlier error keeps its own message.
  if (archive_write_close(a) != ARCHIVE_OK && ok) {
    ok = false;
    if (error) *error = std::string("7z: ") + (archive_error_string(a) ? archive_error_string(a) : "close failed");
  }
  archive_write_free(a);
  return ok;
}

}  // namespace tvpack
