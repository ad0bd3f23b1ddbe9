#include "state/binary_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

constexpr int64_t kWindowBytes = 64 * 1024;
constexpr int64_t kJumpWindowBytes = 4 * 1024;

}  // namespace

BinaryReader::~BinaryReader() { close(); }

bool BinaryReader::open(const std::string& path, int64_t windowBytes) {
  close();
  windowBytes_ = windowBytes > 0 ? windowBytes : kWindowBytes;
  // One status call gives the type and the length; anything but a regular file (a
  // folder, a pipe that would block) is refused as if it were missing.
  std::error_code ec;
  const uintmax_t end = std::filesystem::file_size(path, ec);
  if (ec || end > static_cast<uintmax_t>(std::numeric_limits<long>::max())) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::setvbuf(f, nullptr, _IONBF, 0);  // the window is the buffer
  file_ = f;
  filePos_ = 0;  // a freshly opened file stands at its start
  size_ = static_cast<int64_t>(end);
  ok_ = true;
  return true;
}

void BinaryReader::openMemory(const uint8_t* data, size_t size) {
  close();
  memory_ = data ? data : reinterpret_cast<const uint8_t*>("");
  size_ = static_cast<int64_t>(size);
  base_ = memory_;
  windowStart_ = 0;
  windowLen_ = size_;
  ok_ = true;
}

void BinaryReader::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  memory_ = nullptr;
  base_ = nullptr;
  window_.reset();
  windowCapacity_ = 0;
  windowStart_ = windowLen_ = 0;
  size_ = pos_ = fetched_ = 0;
  filePos_ = -1;
  ok_ = false;
}

bool BinaryReader::ensure(int64_t count) {
  if (!ok_ || count < 0 || count > size_ - pos_) {
    ok_ = false;
    return false;
  }
  if (memory_) return true;
  if (pos_ >= windowStart_ && pos_ + count <= windowStart_ + windowLen_) return true;
  // Reading on from the window fills a large one; a jump (a seek over contents that
  // are not read) fills a small one, so skipping through a file reads little of it.
  bool sequential = pos_ == windowStart_ + windowLen_;
  int64_t want = std::max(count, sequential ? windowBytes_ : kJumpWindowBytes);
  want = std::min(want, size_ - pos_);
  if (windowCapacity_ < want) {
    // Every byte of the window is read into before it is used: no zeroing.
    window_.reset(new uint8_t[static_cast<size_t>(want)]);
    windowCapacity_ = want;
  }
  if (!seekFile(pos_)) return false;
  size_t got = std::fread(window_.get(), 1, static_cast<size_t>(want), file_);
  fetched_ += static_cast<int64_t>(got);
  filePos_ += static_cast<int64_t>(got);
  base_ = window_.get();
  windowStart_ = pos_;
  windowLen_ = static_cast<int64_t>(got);
  if (windowLen_ < count) {  // the file shrank under us
    ok_ = false;
    return false;
  }
  return true;
}

bool BinaryReader::seekFile(int64_t offset) {
  if (filePos_ == offset) return true;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    filePos_ = -1;
    ok_ = false;
    return false;
  }
  filePos_ = offset;
  return true;
}

const uint8_t* BinaryReader::takeSlow(int64_t count) {
  if (!ensure(count)) return nullptr;
  const uint8_t* p = base_ + (pos_ - windowStart_);
  pos_ += count;
  return p;
}

bool BinaryReader::seek(int64_t offset) {
  if (!ok_ || offset < 0 || offset > size_) {
    ok_ = false;
    return false;
  }
  pos_ = offset;
  return true;
}

bool BinaryReader::skip(int64_t count) {
  if (!ok_ || count < 0 || count > size_ - pos_) {
    ok_ = false;
    return false;
  }
  pos_ += count;
  return true;
}

float BinaryReader::readFloat() {
  const uint8_t* p = take(4);
  return p ? floatAt(p) : 0.0f;
}

std::string_view BinaryReader::readString7View() {
  // At most five bytes; the count must fit a non-negative int32.
  uint32_t count = 0;
  int shift = 0;
  for (int i = 0; i < 5; ++i) {
    const uint8_t* p = take(1);
    if (!p) return {};
    uint8_t b = *p;
    if (i == 4 && (b & 0xF8) != 0) {  // beyond 31 bits, or a sixth byte announced
      ok_ = false;
      return {};
    }
    count |= uint32_t(b & 0x7F) << shift;
    shift += 7;
    if ((b & 0x80) == 0) {
      const uint8_t* s = take(static_cast<int64_t>(count));
      if (!s) return {};
      return {reinterpret_cast<const char*>(s), count};
    }
  }
  ok_ = false;
  return {};
}

std::string BinaryReader::readString7() { return std::string(readString7View()); }

std::string BinaryReader::readString32() {
  int32_t count = readInt32();
  if (!ok_) return {};
  if (count < 0) {
    ok_ = false;
    return {};
  }
  const uint8_t* s = take(count);
  if (!s) return {};
  return std::string(reinterpret_cast<const char*>(s), static_cast<size_t>(count));
}

bool BinaryReader::readBytes(uint8_t* out, int64_t count) {
  if (!ok_ || count < 0 || count > size_ - pos_) {
    ok_ = false;
    return false;
  }
  if (memory_ || count <= kWindowBytes) {
    const uint8_t* p = take(count);
    if (!p) return false;
    if (count > 0) std::memcpy(out, p, static_cast<size_t>(count));
    return true;
  }
  // Large blocks go straight from the file into the destination.
  if (!seekFile(pos_)) return false;
  size_t got = std::fread(out, 1, static_cast<size_t>(count), file_);
  fetched_ += static_cast<int64_t>(got);
  filePos_ += static_cast<int64_t>(got);
  if (static_cast<int64_t>(got) != count) {
    ok_ = false;
    return false;
  }
  pos_ += count;
  return true;
}

bool BinaryReader::readBytes(std::vector<uint8_t>& out, int64_t count) {
  out.clear();
  if (!ok_ || count < 0 || count > size_ - pos_) {
    ok_ = false;
    return false;
  }
  out.resize(static_cast<size_t>(count));
  if (!readBytes(out.data(), count)) {
    out.clear();
    return false;
  }
  return true;
}

bool BinaryReader::expectItems(int64_t count, int64_t minItemBytes) {
  if (!ok_ || count < 0) {
    ok_ = false;
    return false;
  }
  if (minItemBytes > 0 && count > (size_ - pos_) / minItemBytes) {
    ok_ = false;
    return false;
  }
  return true;
}
