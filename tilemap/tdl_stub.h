// The tile download queue's two entry points that the web tile layer calls.
// This minimal form queues nothing; the real queue with its downloads and the
// offline package replaces it.
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

namespace Tilvar {

class Tile;

class TDL : public plat::Component {
 public:
  static inline plat::Handle<TDL> instance;
  // The singleton on the hidden, kept object "td".
  static TDL* Instance();
  void Get(const std::string& url, Tile* tile);
  void Cancel(const std::string& url);
  void killall() {}
  void onDestroy() override;
};

}  // namespace Tilvar
