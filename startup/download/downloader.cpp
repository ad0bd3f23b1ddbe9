/*
 * Fetches one data file over a raw TCP connection, through static state that all the steps share.
 * startNetDownload resets that state and leaves an open temporary file; doNetDownload and
 * awaitBody then alternate until n reaches contentLength, after which complete and finishFile put
 * the file in place. Errors go through fail, which closes the connection but leaves the stream and
 * the temporary file to finishFile or discard. Starting another request drops the current one
 * along with its partial file.
 */
#include "startup/download/downloader.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "state/data_files.h"
#include "startup/download/version_lists.h"
#include "state/data_folder.h"

namespace fs = std::filesystem;

// Remembers that the end of the body was established, so a repeated complete() answers without
// reading from the client, which is closed by then.
bool downloader::endSeen_ = false;
std::chrono::steady_clock::time_point downloader::lastData_{};

namespace {

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

std::string downloader::serverName(int k) {
  const std::string& name = introDataFiles::binN[static_cast<size_t>(k)];
  return isArchive(k) ? name + ".7z" : name;
}

// Keeps the first reason: a later failure of the same download does not overwrite error.
void downloader::fail(const std::string& why) {
  if (!failed) error = why;
  failed = true;
  client.close();
}

void downloader::closeFile() {
  if (flStream) {
    std::fflush(flStream);
    std::fclose(flStream);
    flStream = nullptr;
  }
}

void downloader::discard() {
  client.close();
  closeFile();
  if (!partialPath.empty()) {
    std::error_code ec;
    fs::remove(partialPath, ec);
  }
}

uint32_t downloader::startNetDownload(const std::string& host, const std::string& path,
                                      const std::string& file) {
  n = 0;
  read = 0;
  contentLength = 0;
  failed = false;
  error.clear();
  endSeen_ = false;
  // Has to run before partialPath is reassigned below, as it still names the previous download's
  // temporary file.
  discard();
  targetPath = datafolder::pathUnder(file);
  partialPath = datafolder::pathUnder(dataserver::partialName(file));

  if (!client.connect(host, port, connectTimeout)) {
    fail(client.error());
    return 0;
  }
  client.setReadTimeout(connectTimeout);
  client.setWriteTimeout(connectTimeout);
  if (!client.write(dataserver::requestText(host, port, path, file))) {
    fail(client.error());
    return 0;
  }

  // The header, character by character. It is read in small blocks; what follows
  // the header in the last block is the start of the body and is kept for it.
  dataserver::HeaderReader header;
  size_t used = 0, got = 0;
  while (header.state() == dataserver::HeaderReader::State::More) {
    if (used == got) {
      long r = client.read(buffer.data(), kHeaderBlock);
      if (r <= 0) {
        fail("response header cut short");
        return 0;
      }
      got = static_cast<size_t>(r);
      used = 0;
    }
    // Feeding stops at the byte that ends the header, so used to got marks the body bytes already
    // here: a 512-byte read holding a 300-byte header leaves 212 of them.
    header.feed(static_cast<char>(buffer[used++]));
  }
  if (header.state() != dataserver::HeaderReader::State::Done) {
    fail("response header too long");
    return 0;
  }
  if (!dataserver::isOkStatus(header.text())) {
    fail("the server did not answer 200 OK");
    return 0;
  }
  // The largest length accepted is 2147483646, whose successor still fits a signed 32-bit value.
  std::optional<uint32_t> length = dataserver::announcedLength(header.text());
  // The installed length + 1 is kept as a 32-bit preference.
  if (!length || *length >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    fail("no usable Content-Length");
    return 0;
  }
  contentLength = *length;

  flStream = std::fopen(partialPath.c_str(), "wb");
  if (!flStream) {
    fail("cannot create " + partialPath);
    return 0;
  }
  // The body arrives in reads of up to kBufferSize bytes: each goes straight to disk.
  std::setvbuf(flStream, nullptr, _IONBF, 0);
  // The stall clock starts only now, so a slow header does not count as silence in the body.
  lastData_ = std::chrono::steady_clock::now();
  if (used < got && !takeBody(buffer.data() + used, got - used)) {
    discard();
    return 0;
  }
  // The added 1 keeps an empty file (length 0, result 1) apart from a failure (result 0).
  return contentLength + 1;
}

// The length is checked before writing, so surplus bytes never reach the disk. n advances before
// the write; after a failed write it overstates the file, and only the failed flag keeps
// complete() from accepting it.
bool downloader::takeBody(const uint8_t* bytes, size_t count) {
  if (static_cast<uint64_t>(n) + count > contentLength) {
    fail("body longer than announced");
    return false;
  }
  read = static_cast<int32_t>(count);
  n += static_cast<int64_t>(count);
  lastData_ = std::chrono::steady_clock::now();
  if (std::fwrite(bytes, 1, count, flStream) != count) {
    fail("cannot write " + partialPath);
    return false;
  }
  return true;
}

bool downloader::doNetDownload() {
  if (failed || !flStream) return false;
  if (n >= contentLength) return false;
  // Never asks for more than is still owed: 25000 bytes arrive in at least three reads, of at most
  // 10240, 10240 and 4520. Surplus bytes stay in the connection for complete() to find.
  const size_t want = std::min<size_t>(kBufferSize, static_cast<size_t>(contentLength - n));
  long got = client.readAvailable(buffer.data(), want);
  if (got > 0) return takeBody(buffer.data(), static_cast<size_t>(got));
  if (got < 0 || client.peerClosed())
    fail("connection closed before the end of the body");
  else if (secondsSince(lastData_) > stallTimeout)
    fail("no data for " + std::to_string(stallTimeout) + " s");
  return false;
}

bool downloader::awaitBody(double seconds) {
  if (failed || !flStream || n >= contentLength || seconds <= 0) return false;
  return client.waitForData(seconds);
}

bool downloader::complete() {
  if (failed || !flStream || n < contentLength) return false;
  if (endSeen_) return true;
  // Whole body in: the server must now close without sending more. Wait for that a
  // little, so a normal server completes in the same step.
  client.setReadTimeout(0.02);
  unsigned char extra = 0;
  // Probes for a single byte beyond the body. A time-out within endGrace gives false without
  // failing the download, so the caller can ask again later.
  long r = client.read(&extra, 1);
  if (r == 1) {
    fail("body longer than announced");
    return false;
  }
  if (r == 0 || !client.timedOut() || secondsSince(lastData_) > endGrace) {
    // Closed (or quiet long enough): the body is what was announced.
    endSeen_ = true;
    client.close();
    return true;
  }
  return false;
}

bool downloader::finishFile() {
  // Must precede closeFile, because complete() answers false once the stream is null. Calling
  // finishFile before complete() has turned true can therefore delete a whole body.
  const bool whole = complete();
  closeFile();
  client.close();
  std::error_code ec;
  if (!whole) {
    fs::remove(partialPath, ec);
    return false;
  }
  fs::rename(partialPath, targetPath, ec);
  if (ec) {
    // The message is built before the remove below reuses ec.
    fail("cannot rename " + partialPath + ": " + ec.message());
    fs::remove(partialPath, ec);
    return false;
  }
  return true;
}
