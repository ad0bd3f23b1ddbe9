// `CoordinatesToNode`, the node locator: the nearest road node of a position, and
// the nearest node that cars can reach (the street node).
//
// A lookup binary-searches a longitude-sorted copy of the node array and scans a
// window of `totsearch` (300) sorted positions around it, measuring with the
// router's haversine. The nearest node (where a walk starts or ends) is the nearest
// node of the window on a way open to walking, so never one of a foot=no tunnel
// or a motorway alone. The street node is found from the nearest node of any
// kind: that node itself when it is on a car way, else the nearest car-accessible
// crossing within 7 levels of crossings around it, else the nearest car node of
// the window.
//
// None is -1: a lookup that finds no node within 1,000,000 m of the window, or no
// car node, says so with -1 (never node 0). A graph smaller than the window (fewer
// than totsearch / 2 + 1 nodes) is scanned whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "routing/graph/binary_ibase.h"

class Astar2;

class CoordinatesToNode {
 public:
  CoordinatesToNode() = default;
  // SetMyBase with the store, then a lookup at (lat, lon).
  CoordinatesToNode(BinaryIBase& parser, float lat, float lon, Astar2* router = nullptr);

  int32_t nodeid = -1;        // nearest node open to walking of the last lookup, -1 for none
  int32_t streetnodeid = -1;  // nearest car-accessible node of the last lookup, -1 for none
  BinaryIBase* rc = nullptr;
  std::vector<BinaryIBase::o_nodes> nodes;  // the store's nodes sorted by longitude
  int32_t totsearch = 300;
  // The router whose crossing table and walk the car search uses (none: no crossings).
  Astar2* router = nullptr;

  // Copies and sorts the store's nodes (as they stand after the membership pass).
  void SetMyBase(BinaryIBase& parser, Astar2* withRouter = nullptr);
  void Initialize();
  // The longitude order of the store's nodes, the part of the sort that needs only
  // their positions: a load runs it while the membership pass fills in the ways,
  // and the next SetMyBase with the same store (its positions unchanged since)
  // copies the records in that order instead of sorting again. It only reads
  // `lon` of the records, so it may run beside a pass that writes their other
  // fields.
  void OrderByLongitude(const BinaryIBase& parser);
  // The copy of SetMyBase in parts, for a load that shares it among threads.
  // MakeRoomForCopy makes `nodes` hold `count` (the store's node count) default
  // records; it touches nothing else, so it may run beside OrderByLongitude.
  // After both (and the membership pass), each part [first, end) of the sorted
  // positions is filled once, parts apart on any threads; then FinishFilled sets
  // the store and router as SetMyBase does, without copying again.
  void MakeRoomForCopy(size_t count);
  void FillInOrder(size_t first, size_t end);
  void FinishFilled(BinaryIBase& parser, Astar2* withRouter);
  // The number of sorted positions an order was made for (what FillInOrder fills).
  size_t orderedCount() const { return orderSize_; }
  void SetCoordinates(float lat, float lon);
  int getNode(float lat, float lon);
  int getNode() const { return nodeid; }
  int getStreetNode(float lat, float lon);
  int getStreetNode() const { return streetnodeid; }
  float getLatById(int id) const;
  float getLonById(int id) const;
  void setTotSearch(int i) { totsearch = i; }
  // Nearest car-accessible crossing around node `nodeid`, within `max_levels`
  // levels of crossings, distances measured from that node; -1 when none.
  int findNeigbhourNodeAccesibleByCar(int nodeid, int max_levels);

  // The sorted positions [b, a) a lookup at `lon` scans.
  void window(float lon, long* b, long* a) const;

 private:
  // The order OrderByLongitude made: entries key << 32 | node id, by position
  // (none when the nodes are in order already), and the store and node count it
  // was made for.
  std::unique_ptr<uint64_t[]> order_;
  const BinaryIBase* orderFor_ = nullptr;
  size_t orderSize_ = 0;
  bool orderIsIdentity_ = true;

  bool byCar(int32_t id) const { return rc && rc->validNode(id) && rc->onode_array[static_cast<size_t>(id)].go_by_car; }
};
