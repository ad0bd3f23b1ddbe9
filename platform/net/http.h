// The polled HTTP GET client.
//
// `HttpRequest::get(url)` starts a request and returns at once; the caller polls
// `isDone()` (cheap: one atomic load) from the main thread, typically once a frame or
// from a resumable task, and then reads the status, text, bytes or a texture. All
// network transfers run on one transfer thread of libcurl's multi interface, which
// keeps connections alive and runs many requests at a time; local files are read on
// that thread too. Image requests (`HttpOptions::decodeImage`) are decoded there as
// well, so the main thread only moves finished pixels into a texture.
//
// URLs served:
//   http://, https://            the network (redirects are followed only to http/https)
//   file:///abs/path              a local file; "file:////abs/path" (an absolute path
//                                 appended to "file:///") reads the same file
//   jar:file://APK!/assets/REL    the file REL in the app's assets folder
// Any other scheme fails at once with an error; nothing is opened.
//
// A request is an error when it could not be made, timed out, was aborted, was cut
// short, or answered with an HTTP status of 400 or above; the body of such an answer
// (an error page) is still readable. Failures are values: nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/image.h"
#include "platform/engine/object.h"
#include "platform/engine/task.h"
#include "platform/render/texture.h"

namespace plat::net {

// Bodies meant for a texture larger than this are refused.
constexpr size_t kMaxTextureBytes = 64u * 1024u * 1024u;

struct HttpOptions {
  // Time allowed to open the connection, in seconds.
  double connectTimeout = 10.0;
  // The request fails when no byte arrives for this long (also before the first
  // byte of the answer), in seconds; 0 switches it off.
  double stallTimeout = 15.0;
  // Decode the body as a PNG or JPEG on the transfer thread; the body may then be at
  // most kMaxTextureBytes long, and the picture at most `imageLimit` (getImage sets
  // both: a picture whose header claims more is refused before it is decoded).
  bool decodeImage = false;
  codec::PictureLimit imageLimit;
  // A body longer than this fails the request; 0 means no limit (kMaxTextureBytes
  // with decodeImage).
  size_t maxBodyBytes = 0;
};

class HttpRequest {
 public:
  // An empty request: done, with the error "no request".
  HttpRequest();
  static HttpRequest get(const std::string& url, const HttpOptions& options = {});
  // The same with decodeImage set: for pictures that go into textures, each at most
  // `limit` (the limit of its use).
  static HttpRequest getImage(const std::string& url, codec::PictureLimit limit, HttpOptions options = {});

  // True once the request has ended (completed, failed or aborted).
  bool isDone() const;
  // Until done: empty. Then empty on success, else a message.
  const std::string& error() const;
  bool hasError() const { return isDone() && !error().empty(); }
  // The HTTP status (200, 404, ...); 200 for a local file read; 0 when none arrived.
  int status() const;
  const std::string& url() const;

  // The body, once done (empty before). On an error the body received so far.
  const std::vector<uint8_t>& bytes() const;
  std::string text() const;
  // Bytes received so far and the announced length (0 when unknown).
  size_t bytesReceived() const;
  size_t contentLength() const;

  // A new texture with the decoded picture, or a null handle when the request failed,
  // is not done, the body is over kMaxTextureBytes, does not decode or claims more
  // than the request's picture limit (none without decodeImage).
  Handle<Texture2D> texture() const;
  // Decodes into an existing texture (tile pools reuse theirs). On failure the
  // texture is left as it was and false comes back. Each call decodes anew unless the
  // request was made with decodeImage, whose pixels are handed over once.
  bool loadInto(Texture2D& tex) const;

  // Stops the transfer. An aborted request reports done with the error "aborted"
  // and delivers no body, status or picture, even if it had already finished.
  void abort();

  // Blocks the calling thread until the request is done or `maxSeconds` of real time
  // have passed; does not need the frame loop. A request not done in time is aborted.
  // Returns true when it was done in time (check error() for its outcome).
  bool wait(double maxSeconds);

  // The shared state; requests are cheap to copy (they share it).
  struct State;
  explicit HttpRequest(std::shared_ptr<State> s);
  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

// A resumable task waits for a request with `co_await request;` (resumes in the first
// task pass in which the request is done).
class HttpAwaiter final : public PollAwaiter {
 public:
  explicit HttpAwaiter(HttpRequest request) : request_(std::move(request)) {}
  bool ready() override { return request_.isDone(); }

 private:
  HttpRequest request_;
};
inline HttpAwaiter operator co_await(const HttpRequest& request) { return HttpAwaiter(request); }

// Process-wide client settings.
struct HttpSettings {
  // The app's assets folder, which jar:file:// URLs are served from.
  static void setAssetDir(const std::string& dir);
  static std::string assetDir();
  // The "jar:file://...!/assets/" prefix that the app forms asset URLs with.
  static std::string assetUrlBase();
  // Requests currently being transferred (for tests and diagnostics).
  static size_t activeTransfers();
};

}  // namespace plat::net
