// `BinaryIBase`, the road graph store: the nodes of "nodes.nbf" and the ways of
// "ways.wbf", as flat arrays indexed by node id and way index.
//
//   nodes.nbf  int32 N, then N x (float32 lat, float32 lon); node id = position.
//   ways.wbf   int32 W, then W x (bool oneway, int32 n, n x int32 node id,
//              uint8 type, uint8 type_priority); then int32 R, R x int32 way index
//              of the roundabouts. Way index = position.
// Little-endian; bytes after the records are ignored.
//
// A missing file is skipped (the store stays without nodes or ways). A file that
// does not hold what its counts say, a node id or roundabout index out of range, or
// a non-finite position is a data error: the reader reports Bad and the store
// keeps nothing of that file. Node ids are checked against the nodes read before,
// so the node file is read first, or the way file is read aside (readWaysFile,
// beside the node reader) and kept once the nodes are in (takeWays).
//
// Each file is decoded in blocks straight from the read window (the node records,
// a way's node ids), not value by value. The node lists of all ways and the
// roundabout indexes are each kept in one flat array that `refr` and
// `roundabouts.way_id` are runs of, so the store is not copyable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "routing/graph/flat_run.h"

class BinaryIBase {
 public:
  BinaryIBase() = default;
  BinaryIBase(const BinaryIBase&) = delete;  // the runs point into the store's own arrays
  BinaryIBase& operator=(const BinaryIBase&) = delete;

  // One node: its id (position), WGS 84 degrees, way membership and car access.
  struct o_nodes {
    int32_t id = 0;
    float lat = 0;
    float lon = 0;
    // kNoWay: on no way; 0 or more: the single way the node lies on; -k: on several
    // ways, listed in entry k of the router's connection list.
    int32_t way_id = kNoWay;
    bool go_by_car = false;   // on at least one way whose type has bit 0 set
    bool go_on_foot = false;  // on at least one way whose type admits walking (bit 1 or 2)
  };
  // One way: its nodes in file order, access class (bit 0 = cars), one-way flag
  // and road priority class (compared only for equality).
  struct o_way {
    FlatRun<int32_t> refr;
    uint8_t type = 0;
    bool oneway = false;
    uint8_t type_priority = 0;
  };
  // A list of way indexes (a run of a flat array of its owner).
  struct way_lists {
    FlatRun<int32_t> way_id;
  };

  static constexpr int32_t kNoWay = 1000000000;

  enum class ReadResult { Read, Missing, Bad };

  std::vector<o_nodes> onode_array;
  std::vector<o_way> oway;
  int32_t nodesnum = 0;  // N as read
  int32_t ccc = 0;       // W as read
  way_lists roundabouts;

  // Reads one file each into the store (256000- and 500000-byte read windows).
  ReadResult readNodesBin(const std::string& file);
  ReadResult readWaysBin(const std::string& file);

  // The ways of a file, read but in no store yet: their runs point into `nodes`,
  // which a move keeps.
  struct WaysFile {
    std::vector<o_way> ways;
    std::vector<int32_t> nodes;        // the node lists of all ways, way after way
    std::vector<int32_t> roundabouts;  // way indexes, checked against the way count
    int32_t count = 0;                 // W as read
  };
  // readWaysBin in two halves, for a load that reads the way file while the node
  // file is read: readWaysFile reads into `out` and touches no store (so it may
  // run on another thread than the node reader); takeWays then checks the node
  // ids against the nodes read and keeps the ways (Bad, keeping nothing, when one
  // is out of range). Together they do what readWaysBin does.
  static ReadResult readWaysFile(const std::string& file, WaysFile& out);
  ReadResult takeWays(WaysFile&& read);

  // The node lists of all ways, way after way: each way's `refr` is the next run
  // of it (a pass over every way's nodes may look ahead in it).
  FlatRun<int32_t> allWayNodes() const { return FlatRun<int32_t>(wayNodes_.data(), wayNodes_.size()); }

  bool validNode(int32_t id) const { return id >= 0 && static_cast<size_t>(id) < onode_array.size(); }
  bool validWay(int32_t w) const { return w >= 0 && static_cast<size_t>(w) < oway.size(); }
  // Whether way `w` is in the roundabout list (false for any index out of range).
  bool isRoundabout(int32_t w) const { return validWay(w) && roundaboutFlag_[static_cast<size_t>(w)]; }

 private:
  std::vector<int32_t> wayNodes_;        // the node lists of all ways, way after way
  std::vector<int32_t> roundaboutWays_;  // what roundabouts.way_id runs over
  std::vector<uint8_t> roundaboutFlag_;  // by way index
};
