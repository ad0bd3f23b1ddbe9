#include "routing/graph/binary_ibase.h"

#include <cmath>

#include "state/binary_reader.h"

BinaryIBase::ReadResult BinaryIBase::readNodesBin(const std::string& file) {
  BinaryReader r;
  if (!r.open(file, 256000)) return ReadResult::Missing;
  const int32_t n = r.readInt32();
  std::vector<o_nodes> nodes;
  if (r.expectItems(n, 8)) {
    nodes.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n && r.ok(); ++k) {
      o_nodes& o = nodes[static_cast<size_t>(k)];
      o.id = k;
      o.lat = r.readFloat();
      o.lon = r.readFloat();
      if (!std::isfinite(o.lat) || !std::isfinite(o.lon)) r.fail();
    }
  }
  if (!r.ok()) return ReadResult::Bad;
  onode_array = std::move(nodes);
  nodesnum = n;
  firstWay_.clear();
  return ReadResult::Read;
}

BinaryIBase::ReadResult BinaryIBase::readWaysBin(const std::string& file) {
  BinaryReader r;
  if (!r.open(file, 500000)) return ReadResult::Missing;
  const int32_t w = r.readInt32();
  std::vector<o_way> ways;
  // The smallest way record: oneway, n = 0, type, type_priority.
  if (r.expectItems(w, 7)) {
    ways.resize(static_cast<size_t>(w));
    for (int32_t i = 0; i < w && r.ok(); ++i) {
      o_way& o = ways[static_cast<size_t>(i)];
      o.oneway = r.readBool();
      const int32_t n = r.readInt32();
      if (!r.expectItems(n, 4)) break;
      o.refr.reserve(static_cast<size_t>(n));
      for (int32_t j = 0; j < n; ++j) {
        const int32_t id = r.readInt32();
        if (!validNode(id)) r.fail();
        o.refr.push_back(id);
      }
      o.type = r.readByte();
      o.type_priority = r.readByte();
    }
  }
  way_lists rounds;
  const int32_t count = r.readInt32();
  if (r.expectItems(count, 4)) {
    for (int32_t j = 0; j < count; ++j) {
      const int32_t idx = r.readInt32();
      if (idx < 0 || idx >= w) r.fail();
      rounds.way_id.push_back(idx);
    }
  }
  if (!r.ok()) return ReadResult::Bad;
  oway = std::move(ways);
  ccc = w;
  roundabouts = std::move(rounds);
  roundaboutFlag_.assign(oway.size(), 0);
  for (int32_t idx : roundabouts.way_id) roundaboutFlag_[static_cast<size_t>(idx)] = 1;
  firstWay_.assign(onode_array.size(), -1);
  for (size_t i = oway.size(); i-- > 0;)
    for (int32_t id : oway[i].refr) firstWay_[static_cast<size_t>(id)] = static_cast<int32_t>(i);
  return ReadResult::Read;
}
