/*
 * Runs GET requests as shared State objects that pass from the caller to one transfer thread and,
 * for images, on to a decode pool. get() queues a State; run() starts it, fills it through the
 * libcurl callbacks and usually ends it by way of complete() or sweep(). finish() writes the error
 * and status first and then sets done, so a reader that sees done may read them and the body
 * without a lock. abort() sets a flag of its own, which the result getters check before done, so
 * it hides a result that arrives later.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>

#include "platform/engine/job_queue.h"
#include "platform/net/urls.h"

namespace plat::net {

using Clock = std::chrono::steady_clock;

// Held jointly by the request copies, the transfer thread's lists and a decode job, so it lives
// until the last of them lets go.
struct HttpRequest::State {
  std::string url;
  HttpOptions options;

  std::atomic<bool> done{false};
  std::atomic<bool> aborted{false};
  std::atomic<size_t> received{0};
  std::atomic<size_t> announced{0};

  // Written by the transfer thread before `done` is published, read after it.
  std::string error;
  int status = 0;
  std::vector<uint8_t> body;

  // Pixels decoded on the transfer thread, handed over once.
  mutable std::mutex imageMutex;
  mutable codec::Image image;
  mutable bool imageReady = false;

  std::mutex waitMutex;
  std::condition_variable waitCv;

  // Transfer thread only.
  CURL* easy = nullptr;
  Clock::time_point lastActivity;
  bool tooLarge = false;

  // The body must be complete before this call. done is set under waitMutex so that a waiter
  // between its check and its sleep cannot miss the notify; the release store pairs with the
  // acquire loads in the getters.
  void finish(std::string err, int httpStatus) {
    error = std::move(err);
    status = httpStatus;
    {
      std::lock_guard<std::mutex> lock(waitMutex);
      done.store(true, std::memory_order_release);
    }
    waitCv.notify_all();
  }
  void fail(std::string err) { finish(std::move(err), 0); }
};

namespace {

const std::string kEmptyString;
const std::vector<uint8_t> kEmptyBytes;
const std::string kAborted = "aborted";
const std::string kNotDone;

std::mutex gAssetMutex;
std::string gAssetDir =
#ifdef TARVOLEN_ASSET_DIR
    TARVOLEN_ASSET_DIR;
#else
    "assets";
#endif

// 0 means no limit, which only requests without decodeImage can get: with decodeImage, 0 or 100
// MiB gives 64 MiB, and 1 MiB stays 1 MiB.
size_t bodyLimit(const HttpOptions& o) {
  if (o.decodeImage) return o.maxBodyBytes ? std::min(o.maxBodyBytes, kMaxTextureBytes) : kMaxTextureBytes;
  return o.maxBodyBytes;
}

// A body that does not decode leaves imageReady false and is no request error; takePixels then
// tries the body again and reports the failure.
void decodeIfWanted(HttpRequest::State& s) {
  if (!s.options.decodeImage || s.body.empty()) return;
  codec::Image img;
  if (codec::decodeImage(s.body.data(), s.body.size(), img, s.options.imageLimit)) {
    std::lock_guard<std::mutex> lock(s.imageMutex);
    s.image = std::move(img);
    s.imageReady = true;
  }
}

// Decodes finished image bodies off the transfer thread, a few at a time.
JobQueue& decodePool() {
  // Half the hardware threads, kept from 1 to 4: 6 threads give 3, 16 give 4, and 0 (count
  // unknown) gives 1.
  static JobQueue pool(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
  return pool;
}

// Publishes a successful answer: image bodies are decoded first, in the pool.
void succeed(const std::shared_ptr<HttpRequest::State>& s, int status) {
  if (!s->options.decodeImage || s->body.empty()) {
    s->finish({}, status);
    return;
  }
  auto decodeAndFinish = [s, status] {
    if (!s->aborted.load()) decodeIfWanted(*s);
    s->finish({}, status);
  };
  // The pool refuses jobs only once the process is ending; the answer is then
  // decoded here rather than never published.
  if (!decodePool().push(decodeAndFinish)) decodeAndFinish();
}

// Reads a local file (file:// and asset URLs) on the transfer thread.
void readLocal(const std::shared_ptr<HttpRequest::State>& sp, const std::string& path) {
  HttpRequest::State& s = *sp;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    s.fail("file not found: " + path);
    return;
  }
  size_t limit = bodyLimit(s.options);
  if (limit && size > limit) {
    s.fail("response too large");
    return;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    s.fail("cannot read file: " + path);
    return;
  }
  s.announced.store(size, std::memory_order_relaxed);
  s.body.resize(size);
  size_t got = size ? std::fread(s.body.data(), 1, size, f) : 0;
  std::fclose(f);
  // The file can shrink between the size check and the read; the bytes that did arrive stay
  // readable although the request fails.
  if (got != size) {
    s.body.resize(got);
    s.received.store(got, std::memory_order_relaxed);
    s.fail("cannot read file: " + path);
    return;
  }
  s.received.store(got, std::memory_order_relaxed);
  succeed(sp, 200);
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<HttpRequest::State*>(user);
  size_t n = size * count;
  // An abort also stops the transfer at the next chunk, without waiting for sweep().
  if (s->aborted.load(std::memory_order_relaxed)) return 0;
  size_t limit = bodyLimit(s->options);
  if (limit && s->body.size() + n > limit) {
    s->tooLarge = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  // Reserves once, at the first chunk, to spare regrowth; an announced length over the limit
  // reserves nothing.
  if (s->body.empty()) {
    curl_off_t len = -1;
    if (curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len > 0) {
      size_t want = static_cast<size_t>(len);
      if (!limit || want <= limit) s->body.reserve(want);
    }
  }
  s->body.insert(s->body.end(), data, data + n);
  s->received.store(s->body.size(), std::memory_order_relaxed);
  s->lastActivity = Clock::now();
  return n;
}

size_t onHeader(char* /*data*/, size_t size, size_t count, void* user) {
  auto* s = static_cast<HttpRequest::State*>(user);
  s->lastActivity = Clock::now();
  size_t n = size * count;
  // The end of a header block: the announced length is known now.
  if (n <= 2) {
    curl_off_t len = -1;
    if (curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) == CURLE_OK && len > 0)
      s->announced.store(static_cast<size_t>(len), std::memory_order_relaxed);
  }
  return n;
}

// The one transfer thread with libcurl's multi handle.
class Transfers {
 public:
  static Transfers& instance() {
    static Transfers t;
    return t;
  }

  void submit(std::shared_ptr<HttpRequest::State> s) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.push_back(std::move(s));
    }
    wake();
  }

  void wake() {
    if (multi_ && alive_.load()) curl_multi_wakeup(multi_);
  }
  static bool alive() { return alive_.load(); }

  size_t active() const { return activeCount_.load(std::memory_order_relaxed); }

  // The thread is joined before active_ is touched, because the list and the easy handles have no
  // lock. Transfers still in active_ then finish as "shut down", and their handles leave the multi
  // handle before it is cleaned up.
  ~Transfers() {
    stop_.store(true);
    if (multi_) curl_multi_wakeup(multi_);
    alive_.store(false);
    if (thread_.joinable()) thread_.join();
    for (auto& s : active_) detach(*s, "shut down");
    active_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

 private:
  Transfers() {
    // The decode pool is made first so that it outlives the transfer thread at exit.
    decodePool();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (multi_) {
      curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
      curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 32L);
      thread_ = std::thread([this] { run(); });
    }
  }

  void release(HttpRequest::State& s) {
    if (s.easy) {
      curl_multi_remove_handle(multi_, s.easy);
      curl_easy_cleanup(s.easy);
      s.easy = nullptr;
    }
  }
  void detach(HttpRequest::State& s, std::string err, int status = 0) {
    release(s);
    s.finish(std::move(err), status);
  }

  void start(const std::shared_ptr<HttpRequest::State>& s) {
    if (s->aborted.load()) {
      s->fail("aborted");
      return;
    }
    // Classified again, after the check in get(), for the kind and the local path; the assets
    // folder may have been changed since.
    UrlTarget target = classifyUrl(s->url, HttpSettings::assetDir());
    if (target.kind == UrlKind::Refused) {
      s->fail(target.error);
      return;
    }
    if (target.kind == UrlKind::LocalFile) {
      readLocal(s, target.path);
      return;
    }
    CURL* e = curl_easy_init();
    if (!e) {
      s->fail("cannot create a transfer");
      return;
    }
    s->easy = e;
    s->lastActivity = Clock::now();
    curl_easy_setopt(e, CURLOPT_URL, s->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
    // Keeps libcurl from using signals, which are process-wide, for its time-outs in a program
    // with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    // The callbacks get a bare pointer: the entry in active_, or the copy made when it is erased,
    // keeps the State alive until release() has removed the handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, s.get());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "tarvolen");
    // At least 1 ms, since libcurl takes 0 as its own default time-out; 10.0 s becomes 10000.
    long connectMs = static_cast<long>(std::max(0.001, s->options.connectTimeout) * 1000.0);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      s->easy = nullptr;
      s->fail("cannot start the transfer");
      return;
    }
    active_.push_back(s);
    activeCount_.store(active_.size(), std::memory_order_relaxed);
  }

  void complete(CURL* e, CURLcode code) {
    auto it = std::find_if(active_.begin(), active_.end(), [e](const auto& s) { return s->easy == e; });
    if (it == active_.end()) return;
    auto s = *it;
    active_.erase(it);
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    std::string err;
    // The order of the checks picks the real cause: an abort or a body over the limit can also
    // reach here as a libcurl write error. A 404 arrives with CURLE_OK and becomes "HTTP 404" with
    // status 404, its page kept in body.
    if (s->aborted.load())
      err = "aborted";
    else if (s->tooLarge)
      err = "response too large";
    else if (code != CURLE_OK)
      err = curl_easy_strerror(code);
    else if (status >= 400)
      err = "HTTP " + std::to_string(status);
    if (err.empty()) {
      // The handle goes first, because succeed() may pass the State to a pool thread and easy
      // belongs to the transfer thread.
      release(*s);
      succeed(s, static_cast<int>(status));
    } else {
      detach(*s, std::move(err), static_cast<int>(status));
    }
  }

  // Aborted requests, requests nobody holds any more, and stalled ones end here.
  void sweep() {
    auto now = Clock::now();
    for (auto it = active_.begin(); it != active_.end();) {
      auto& s = *it;
      // A use count of 1 means that only active_ still holds the State. In the pass that starts a
      // request, fresh in run() holds it too, so a dropped request is noticed one pass later at
      // the earliest.
      const char* why = nullptr;
      if (s->aborted.load())
        why = "aborted";
      else if (s.use_count() == 1)
        why = "released";
      else if (s->options.stallTimeout > 0 &&
               now - s->lastActivity > std::chrono::duration<double>(s->options.stallTimeout))
        why = "timed out: no data";
      if (why) {
        // The copy keeps the State alive past the erase, which may drop the last other reference.
        auto keep = s;
        it = active_.erase(it);
        detach(*keep, why);
      } else {
        ++it;
      }
    }
  }

  void run() {
    while (!stop_.load()) {
      // New requests are swapped out so that mutex_ is free while they start, which may include
      // reading a whole file. Finished transfers are completed before sweep(), so a result that is
      // already in is not turned into a time-out.
      std::vector<std::shared_ptr<HttpRequest::State>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        fresh.swap(pending_);
      }
      for (auto& s : fresh) start(s);
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left))
        if (m->msg == CURLMSG_DONE) complete(m->easy_handle, m->data.result);
      sweep();
      activeCount_.store(active_.size(), std::memory_order_relaxed);
      // Short enough for the stall check; new requests and aborts wake it at once.
      curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 50, nullptr);
    }
  }

  static inline std::atomic<bool> alive_{true};
  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<HttpRequest::State>> pending_;
  // Transfer thread only while that runs; other threads read its size from activeCount_.
  std::list<std::shared_ptr<HttpRequest::State>> active_;
  std::atomic<size_t> activeCount_{0};
};

}  // namespace

HttpRequest::HttpRequest() : state_(std::make_shared<State>()) {
  state_->error = "no request";
  state_->done.store(true);
}

HttpRequest::HttpRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}

HttpRequest HttpRequest::get(const std::string& url, const HttpOptions& options) {
  auto s = std::make_shared<State>();
  s->url = url;
  s->options = options;
  // Refused schemes fail here, on the caller's thread, without touching the network.
  UrlTarget target = classifyUrl(url, HttpSettings::assetDir());
  if (target.kind == UrlKind::Refused) {
    s->fail(target.error);
    return HttpRequest(std::move(s));
  }
  Transfers::instance().submit(s);
  return HttpRequest(std::move(s));
}

HttpRequest HttpRequest::getImage(const std::string& url, codec::PictureLimit limit, HttpOptions options) {
  options.decodeImage = true;
  options.imageLimit = limit;
  return get(url, options);
}

bool HttpRequest::isDone() const {
  return state_->done.load(std::memory_order_acquire) || state_->aborted.load(std::memory_order_acquire);
}

const std::string& HttpRequest::error() const {
  if (state_->aborted.load(std::memory_order_acquire)) return kAborted;
  if (!state_->done.load(std::memory_order_acquire)) return kNotDone;
  return state_->error;
}

int HttpRequest::status() const {
  if (state_->aborted.load(std::memory_order_acquire) || !state_->done.load(std::memory_order_acquire)) return 0;
  return state_->status;
}

const std::string& HttpRequest::url() const { return state_->url; }

// The reference points into the shared State and lasts as long as something holds that State.
// abort() makes later calls return the empty vector but leaves the old one alone.
const std::vector<uint8_t>& HttpRequest::bytes() const {
  if (state_->aborted.load(std::memory_order_acquire) || !state_->done.load(std::memory_order_acquire))
    return kEmptyBytes;
  return state_->body;
}

std::string HttpRequest::text() const {
  const auto& b = bytes();
  return std::string(b.begin(), b.end());
}

size_t HttpRequest::bytesReceived() const { return state_->received.load(std::memory_order_relaxed); }
size_t HttpRequest::contentLength() const { return state_->announced.load(std::memory_order_relaxed); }

namespace {
// Hands over the pool's pixels at the first call; a later call, or one after a failed decode,
// decodes the body again on the calling thread. The flag is cleared under the lock, so two copies
// of a request cannot take the same pixels.
bool takePixels(const HttpRequest::State& s, const std::vector<uint8_t>& body, codec::Image& img) {
  {
    std::lock_guard<std::mutex> lock(s.imageMutex);
    if (s.imageReady) {
      img = std::move(s.image);
      s.image = {};
      s.imageReady = false;
      return true;
    }
  }
  if (body.empty() || body.size() > kMaxTextureBytes || !s.options.decodeImage) return false;
  return codec::decodeImage(body.data(), body.size(), img, s.options.imageLimit);
}
}  // namespace

Handle<Texture2D> HttpRequest::texture() const {
  if (!isDone() || !error().empty()) return {};
  codec::Image img;
  if (!takePixels(*state_, bytes(), img)) return {};
  auto tex = makeAsset<Texture2D>(0, 0);
  codec::moveIntoTexture(std::move(img), *tex);
  return tex;
}

bool HttpRequest::loadInto(Texture2D& tex) const {
  if (!isDone() || !error().empty()) return false;
  codec::Image img;
  if (!takePixels(*state_, bytes(), img)) return false;
  codec::moveIntoTexture(std::move(img), tex);
  return true;
}

void HttpRequest::abort() {
  {
    // Locked for the same reason as in finish(): a waiter must not miss the change.
    std::lock_guard<std::mutex> lock(state_->waitMutex);
    state_->aborted.store(true, std::memory_order_release);
  }
  state_->waitCv.notify_all();
  // alive() is asked first, so that an abort made after the transfer object has been destroyed at
  // process exit does not use it.
  if (Transfers::alive()) Transfers::instance().wake();
}

bool HttpRequest::wait(double maxSeconds) {
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(std::max(0.0, maxSeconds)));
  std::unique_lock<std::mutex> lock(state_->waitMutex);
  bool ok = state_->waitCv.wait_until(lock, deadline, [this] { return isDone(); });
  // abort() locks waitMutex itself, so keeping it here would deadlock.
  lock.unlock();
  if (!ok) abort();
  // isDone() is also true after an abort, which gives false here.
  return ok && !state_->aborted.load();
}

void HttpSettings::setAssetDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(gAssetMutex);
  gAssetDir = dir;
}

std::string HttpSettings::assetDir() {
  std::lock_guard<std::mutex> lock(gAssetMutex);
  return gAssetDir;
}

std::string HttpSettings::assetUrlBase() { return std::string(kAssetUrlPrefix); }

size_t HttpSettings::activeTransfers() { return Transfers::instance().active(); }

}  // namespace plat::net
