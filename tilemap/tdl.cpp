/*
 * Runs tile requests through two lists: Get appends to tilesToLoad, update moves entries from its
 * front to tilesLoading and starts their jobs, and the completion event takes them off again,
 * which frees a place for the next. The coroutine DownloadTask does the work, waiting once and
 * then filling the tile's pool texture. The lists are static and so belong to no single TDL
 * object. An entry must be held by a shared_ptr before StartDownload, which hands out weak
 * pointers to it.
 */
#include "tilemap/tdl.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string_view>

#include "platform/device/file_write.h"
#include "platform/net/http.h"
#include "state/data_files.h"
#include "state/picture_limits.h"
#include "state/startup_state.h"
#include "tilemap/io.h"
#include "tilemap/tile.h"
#include "tilemap/tile_pool.h"
#include "state/ma_map_fields.h"

namespace Tilvar {

namespace {

// The first entry of `list` whose URL equals TDL::tileURLLookedFor.
TDL::EntryList::iterator findLookedFor(TDL::EntryList& list) {
  return std::find_if(list.begin(), list.end(),
                      [](const auto& e) { return e && e->url == TDL::tileURLLookedFor; });
}

// Catches an error page that was sent with status 200.
bool holds404(const std::vector<uint8_t>& body) {
  static constexpr std::string_view k404 = "404 Not Found";
  return std::search(body.begin(), body.end(), k404.begin(), k404.end()) != body.end();
}

}  // namespace

// ---- TileEntry ----

std::shared_ptr<TDL::TileEntry> TDL::TileEntry::Create(const std::string& url, Tile* tile, Status* status) {
  if (!tile) {
    if (status) *status = Status::Null("tile");
    return nullptr;
  }
  // The constructor is private, so make_shared cannot reach it; the shared_ptr also sets up
  // weak_from_this.
  std::shared_ptr<TileEntry> e(new TileEntry());
  e->url = url;
  e->tile = plat::handleOf(tile);
  // fp stays empty outside the map-server mode, which later switches off both reading from and
  // storing in the cache.
  if (maMapMode::isWMS && !introDataFiles::wmsPath.empty())
    e->fp = introDataFiles::wmsPath + TileAddress(tile->iZoom, tile->iX, tile->iY) + ".jpg";
  if (status) *status = Status::Ok();
  return e;
}

void TDL::TileEntry::StartDownload() {
  // The entry owns the job, so the task gets only a weak pointer back; a shared one would form a
  // cycle.
  job = Job::Create(DownloadTask(weak_from_this(), url, tile, ServerConnectionTimeout, fp), weak_from_this());
  jobCompleteHandler = &TDL::JobTerminationEvent;
  handlerToken_ = job->JobComplete.add(jobCompleteHandler);
}

void TDL::TileEntry::StopDownload() {
  if (!job) return;
  // The handler goes first, so that a completion raised by the kill cannot reach
  // JobTerminationEvent.
  job->JobComplete.remove(handlerToken_);
  job->Kill();
}

// The parameters are taken by value because the coroutine resumes after the caller's arguments may
// be gone.
JobWork TDL::TileEntry::DownloadTask(std::weak_ptr<TileEntry> entry, std::string url, plat::Handle<Tile> tile,
                                     float timeout, std::string fp) {
  if (maMapMode::loadOffline) {
    co_yield JobWait();  // one frame
    // The tile is looked up after the wait, since it may have been destroyed during that frame.
    Tile* t = tile.get();
    if (!t) co_return;
    plat::Handle<plat::Texture2D> tex = poolTexture(t->id);
    if (tex && io::retrieveTile(t->iZoom, t->iX, t->iY, *tex)) t->SetTexture(tex);
    co_return;
  }

  plat::net::HttpOptions options;
  options.connectTimeout = timeout;
  options.stallTimeout = timeout;
  // The map-server mode reads a picture it already keeps from the tile-cache folder.
  std::error_code ec;
  // With the error_code overload a failed file check counts as not cached instead of throwing.
  const bool cached = !fp.empty() && std::filesystem::is_regular_file(fp, ec);
  plat::net::HttpRequest request =
      plat::net::HttpRequest::getImage(cached ? "file://" + fp : url, picturelimits::kTile, options);
  co_yield JobWait(request);

  // Only a 200 answer whose body decodes as a picture is a tile.
  bool ok = !request.hasError() && request.status() == 200 && !holds404(request.bytes());
  // The tile may have gone meanwhile (its layer left with the scene): the answer has
  // no reader.
  Tile* t = tile.get();
  plat::Handle<plat::Texture2D> tex = t ? poolTexture(t->id) : plat::Handle<plat::Texture2D>();
  if (!tex) co_return;
  if (ok) {
    // A body that does not decode, or a picture larger than a tile may be, leaves the
    // texture as it was (and is never stored); the user is told.
    ok = request.loadInto(*tex);
    if (!ok) picturelimits::noteRefused(picturelimits::Use::Tile);
  }
  if (!ok) {
    // A picture that was refused ends here as well, so wifi reflects the outcome of the latest
    // request to get this far, not the network alone.
    if (auto e = entry.lock()) e->error = true;
    maMapMode::wifi = false;
    co_return;
  }
  maMapMode::wifi = true;
  setOriginMark(*tex, TileOrigin::Online);
  t->SetTexture(tex);
  // A picture read from the cache is already listed, so storing it again would duplicate its
  // entry. Name and size are added together, and only after the file was written, to keep the two
  // lists parallel.
  if (!fp.empty() && !cached && introTileCache::wmsUseCache) {
    const std::vector<uint8_t>& body = request.bytes();
    if (plat::replaceFile(fp, body.data(), body.size())) {
      introTileCache::wmsFile.push_back(TileAddress(t->iZoom, t->iX, t->iY));
      introTileCache::wmsSize.push_back(static_cast<int>(body.size()));
    }
  }
}

// ---- TDL ----

TDL::TDL() : maxSimultaneousDownloads(maMapMode::maxSimultaneousDownloads) {}

TDL* TDL::Instance() { return hiddenSingleton(instance, "td"); }

Status TDL::Get(const std::string& url, Tile* tile) {
  // findLookedFor takes its URL from this static, so it must be set before either search. A
  // duplicate returns Ok before the tile is looked at; the picture goes to the tile of the first
  // request.
  tileURLLookedFor = url;
  if (findLookedFor(tilesToLoad) != tilesToLoad.end()) return Status::Ok();
  if (findLookedFor(tilesLoading) != tilesLoading.end()) return Status::Ok();
  Status st;
  if (auto e = TileEntry::Create(url, tile, &st)) tilesToLoad.push_back(std::move(e));
  return st;
}

void TDL::Cancel(const std::string& url) {
  tileURLLookedFor = url;
  if (auto it = findLookedFor(tilesToLoad); it != tilesToLoad.end()) {
    tilesToLoad.erase(it);
    return;
  }
  if (auto it = findLookedFor(tilesLoading); it != tilesLoading.end()) {
    // This copy keeps the entry alive after the erase, so that StopDownload can still run on it.
    std::shared_ptr<TileEntry> e = *it;
    tilesLoading.erase(it);
    e->StopDownload();
  }
}

// Requests still waiting in tilesToLoad are not touched.
void TDL::KillAll() {
  for (const auto& e : tilesLoading)
    if (e && e->job) e->job->Kill();
}

void TDL::PauseAll() {
  for (const auto& e : tilesLoading)
    if (e && e->job) e->job->Pause();
}

void TDL::UnpauseAll() {
  for (const auto& e : tilesLoading)
    if (e && e->job) e->job->Unpause();
}

void TDL::JobTerminationEvent(Job&, const JobEventArgs& e) {
  // Entries are matched by identity, not by URL; an owner that is no longer listed changes
  // nothing.
  auto it = std::find_if(tilesLoading.begin(), tilesLoading.end(),
                         [&](const auto& entry) { return entry && entry.get() == e.Owner.get(); });
  if (it != tilesLoading.end()) tilesLoading.erase(it);
}

void TDL::update() {
  // With a maximum of 4 and 3 running, one waiting entry starts. It joins tilesLoading before its
  // job starts, so a completion event can find it there.
  while (!tilesToLoad.empty() && static_cast<int>(tilesLoading.size()) < maxSimultaneousDownloads) {
    std::shared_ptr<TileEntry> e = std::move(tilesToLoad.front());
    tilesToLoad.pop_front();
    tilesLoading.push_back(e);
    e->StartDownload();
  }
}

void TDL::onQuit() { plat::World::destroyImmediate(&sceneObject()); }

void TDL::onDestroy() {
  KillAll();
  // Another TDL being destroyed must not clear the stored singleton.
  if (instance.get() == this) instance.reset();
}

plat::Handle<plat::Texture2D> TDL::poolTexture(int id) {
  plat::Handle<plat::Texture2D>* slot = tilePoolSlot(id);
  if (!slot) return {};
  // The texture is kept in the slot, so later pictures for the same id are decoded into the same
  // object.
  if (!*slot) {
    auto tex = plat::makeAsset<plat::Texture2D>(256, 256);
    tex->wrapMode = plat::TextureWrap::Clamp;
    tex->filterMode = plat::TextureFilter::Bilinear;
    *slot = tex;
  }
  return *slot;
}

}  // namespace Tilvar
