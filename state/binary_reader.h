// The little-endian binary reader every data file of the guide is read with.
//
// Values: int32, uint16, byte, float32 (IEEE single), bool (one byte, 0 = false),
// str7 (UTF-8 bytes after a 7-bit variable-length byte count, low seven bits first)
// and str32 (UTF-8 bytes after an int32 byte count).
//
// The reader never reads past the end of its file. A read that does not fit, a
// negative or oversized string length, or a seek outside the file puts the reader
// into the failed state: that read and every later one return zero or empty, and
// `ok()` stays false. A file reader is thereby always safe to drive to its end; the
// caller checks `ok()` once and treats a failed file as invalid.
//
// Files are read through a buffered window, so a reader that only needs an index at
// the start of a large file (or a table at a known offset) reads only those bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BinaryReader {
 public:
  BinaryReader() = default;
  ~BinaryReader();
  BinaryReader(const BinaryReader&) = delete;
  BinaryReader& operator=(const BinaryReader&) = delete;

  // Opens a regular file for reading. False when it is missing, not a regular file
  // or cannot be opened (then also !ok()). `windowBytes` is the size of the window a
  // sequential read fills (0: 64 KiB), for files read front to back in one pass.
  bool open(const std::string& path, int64_t windowBytes = 0);
  // Reads from bytes the caller keeps alive while reading.
  void openMemory(const uint8_t* data, size_t size);
  void close();
  bool isOpen() const { return file_ != nullptr || memory_ != nullptr; }

  bool ok() const { return ok_; }
  // Marks the input as malformed (a count or value the caller found impossible).
  void fail() { ok_ = false; }

  int64_t length() const { return size_; }
  int64_t position() const { return pos_; }
  int64_t bytesLeft() const { return ok_ ? size_ - pos_ : 0; }
  // True while at least one further byte follows.
  bool hasMore() const { return bytesLeft() > 0; }

  // Moves to an absolute offset in [0, length()]; anything else fails the reader.
  bool seek(int64_t offset);
  bool skip(int64_t count);

  int32_t readInt32() {
    const uint8_t* p = take(4);
    return p ? int32At(p) : 0;
  }
  uint16_t readUInt16() {
    const uint8_t* p = take(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
  }
  uint8_t readByte() {
    const uint8_t* p = take(1);
    return p ? p[0] : 0;
  }
  float readFloat();
  bool readBool() { return readByte() != 0; }
  std::string readString7();
  // The bytes of a str7 without a copy: valid only until the next read, seek or
  // close (for a reader that assigns the text into a string it already has, or
  // skips it). Empty on failure, with the reader failed as readString7 does.
  std::string_view readString7View();
  std::string readString32();
  // Copies `count` bytes; on failure `out` is left empty.
  bool readBytes(std::vector<uint8_t>& out, int64_t count);
  bool readBytes(uint8_t* out, int64_t count);
  // The next `count` bytes in place, without a copy, for a reader that decodes a
  // block of fixed-size records at once: valid only until the next read, seek or
  // close. A block larger than the window widens the window to it. nullptr, with
  // the reader failed, when the bytes left are fewer (or `count` is negative).
  const uint8_t* readView(int64_t count) {
    static const uint8_t kNothing = 0;
    if (count == 0) return ok_ ? &kNothing : nullptr;
    return take(count);
  }

  // The little-endian int32 and float32 at `p`, for decoding a view.
  static int32_t int32At(const uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
      int32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  }
  static float floatAt(const uint8_t* p) {
    const uint32_t bits = static_cast<uint32_t>(int32At(p));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

  // A count read from the file is plausible when `count` items of at least
  // `minItemBytes` each still fit into the bytes left. Fails the reader otherwise
  // (also for a negative count), so no huge allocation follows a bad count.
  bool expectItems(int64_t count, int64_t minItemBytes);

  // Bytes fetched from the file so far (the window refills and direct copies).
  int64_t bytesFetched() const { return fetched_; }

 private:
  // The next `count` bytes (the reader moves past them), or nullptr at the end.
  const uint8_t* take(int64_t count) {
    if (ok_ && count >= 0 && pos_ >= windowStart_ && count <= windowStart_ + windowLen_ - pos_) {
      const uint8_t* p = base_ + (pos_ - windowStart_);
      pos_ += count;
      return p;
    }
    return takeSlow(count);
  }
  const uint8_t* takeSlow(int64_t count);
  // Makes `count` bytes from pos_ available in the window; false at the end.
  bool ensure(int64_t count);
  // Moves the file to `offset` unless it is there already; fails the reader otherwise.
  bool seekFile(int64_t offset);

  std::FILE* file_ = nullptr;
  const uint8_t* memory_ = nullptr;
  const uint8_t* base_ = nullptr;  // the window's first byte (the memory, or window_)
  std::unique_ptr<uint8_t[]> window_;
  int64_t windowCapacity_ = 0;
  int64_t windowStart_ = 0;  // offset of base_[0]
  int64_t windowLen_ = 0;
  int64_t size_ = 0;
  int64_t pos_ = 0;
  int64_t fetched_ = 0;
  int64_t filePos_ = -1;  // where the file stands (-1: not known)
  int64_t windowBytes_ = 0;  // the sequential window of this file
  bool ok_ = false;
};
