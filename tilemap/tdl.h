// The tile download queue `TDL`: a first-in-first-out queue of tile requests by URL
// that starts at most `maxSimultaneousDownloads` of them at a time. Each request
// (`TDL::TileEntry`) runs as a job on the job host: online it downloads the tile's
// picture with an HTTP GET, in offline mode (`ma::loadOffline`) it reads the tile
// from the offline tile package; either way the picture is decoded into the tile's
// texture-pool slot and handed to the tile.
//
// Only a 200 answer whose body decodes as a picture counts as a tile; an error, a
// body holding "404 Not Found", a stall of `ServerConnectionTimeout` seconds or a
// body that is no picture leaves the tile without an image, and the same URL can be
// asked for again once the request has ended.
//
// In the map-server mode (ma::isWMS, never set by the app) a request first looks for
// its picture in the tile-cache folder (`fp`: intro::wmsPath + tile address +
// ".jpg") and reads it from there; otherwise it downloads it and, while
// intro::wmsUseCache is set, stores the body under `fp` and lists it in the
// tile-cache log (intro::wmsFile, intro::wmsSize).
//
// TDL is a component on the hidden object "td", kept across scenes. Everything runs
// on the main thread.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"
#include "platform/render/texture.h"
#include "tilemap/job.h"
#include "tilemap/status.h"

namespace Tilvar {

class Tile;

class TDL : public plat::Component {
 public:
  // One tile request.
  class TileEntry : public std::enable_shared_from_this<TileEntry> {
   public:
    // The time-out given to every new entry, in seconds (tests shorten it).
    static inline float defaultServerConnectionTimeout = 5;

    std::string url;                         // the key of the queue
    plat::Handle<Tile> tile;                 // receives the picture
    plat::Handle<plat::Texture2D> texture;   // not used
    bool error = false;                      // the download failed
    std::shared_ptr<Job> job;                // runs the request
    Job::JobCompleteHandler jobCompleteHandler;
    float ServerConnectionTimeout = defaultServerConnectionTimeout;
    std::string fp;                          // cache file of the map-server mode; "" otherwise

    // A request for `tile`; a missing tile fails with a null-argument error naming
    // "tile" and gives no entry.
    static std::shared_ptr<TileEntry> Create(const std::string& url, Tile* tile, Status* status = nullptr);

    // Starts the job (with the queue's completion handler attached).
    void StartDownload();
    // Takes the handler off the job and kills it: no completion event follows.
    void StopDownload();

   private:
    TileEntry() = default;
    // The work of a request: the download or the package lookup, then the texture.
    static JobWork DownloadTask(std::weak_ptr<TileEntry> entry, std::string url, plat::Handle<Tile> tile,
                                float timeout, std::string fp);
    int handlerToken_ = 0;
  };
  using EntryList = std::deque<std::shared_ptr<TileEntry>>;

  TDL();

  static inline plat::Handle<TDL> instance;
  static inline std::string tileURLLookedFor;
  static inline EntryList tilesToLoad;   // waiting, oldest first
  static inline EntryList tilesLoading;  // running

  int maxSimultaneousDownloads;  // copied from ma::maxSimultaneousDownloads at construction

  // The stored singleton, else the first TDL of the scene, else a new hidden object
  // "td" kept across scenes.
  static TDL* Instance();
  int MaxSimultaneousDownloads() const { return maxSimultaneousDownloads; }
  void MaxSimultaneousDownloads(int v) { maxSimultaneousDownloads = v; }

  // Queues a request unless one for the same URL is queued or running.
  Status Get(const std::string& url, Tile* tile);
  // Withdraws the first queued request for the URL, or else stops the first running
  // one (without a completion event).
  void Cancel(const std::string& url);
  void killall() { KillAll(); }
  // Kills the job of every running request.
  void KillAll();
  void PauseAll();
  void UnpauseAll();
  // Completion handler: the ended request leaves the running list.
  static void JobTerminationEvent(Job& job, const JobEventArgs& e);

  // Every frame: starts queued requests while fewer than the maximum run.
  void update() override;
  void onQuit() override;
  void onDestroy() override;

  // The texture of a tile's pool slot, made on first use (256 x 256, clamped,
  // filtered); none for a slot outside the pool.
  static plat::Handle<plat::Texture2D> poolTexture(int id);
};

}  // namespace Tilvar
