#include "routing/graph/binary_ibase.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "routing/graph/large_array.h"
#include "state/binary_reader.h"

namespace {

// `count` little-endian int32 values from `p` to `out`.
void decodeInt32s(const uint8_t* p, size_t count, int32_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    if (count > 0) std::memcpy(out, p, count * 4);
  } else {
    for (size_t j = 0; j < count; ++j) out[j] = BinaryReader::int32At(p + 4 * j);
  }
}

// Whether every value of `values` lies in [0, end).
bool allBelow(const std::vector<int32_t>& values, uint32_t end) {
  uint32_t largest = 0;  // as unsigned, so a negative value is larger than any end
  for (int32_t v : values) largest = std::max(largest, static_cast<uint32_t>(v));
  return values.empty() || largest < end;
}

// Whether any of the `count` little-endian float32 values at `p` is a NaN or an
// infinity (all exponent bits set).
bool anyNonFinite(const uint8_t* p, size_t count) {
  constexpr uint32_t kExponent = 0x7f800000u;
  uint32_t special = 0;
  for (size_t j = 0; j < count; ++j)
    special |=
        static_cast<uint32_t>((static_cast<uint32_t>(BinaryReader::int32At(p + 4 * j)) & kExponent) == kExponent);
  return special != 0;
}

}  // namespace

BinaryIBase::ReadResult BinaryIBase::readNodesBin(const std::string& file) {
  constexpr int64_t kWindow = 256000;
  BinaryReader r;
  if (!r.open(file, kWindow)) return ReadResult::Missing;
  const int32_t n = r.readInt32();
  std::vector<o_nodes> nodes;
  if (r.expectItems(n, 8)) {
    // The records made a block at a time, each block at most a window, each
    // record written once: its position and the defaults (on no way, no access).
    reserveLarge(nodes, static_cast<size_t>(n));
    constexpr int32_t kPerBlock = static_cast<int32_t>((kWindow - 4) / 8);
    for (int32_t k = 0; k < n;) {
      const int32_t m = std::min(kPerBlock, n - k);
      const uint8_t* p = r.readView(int64_t{m} * 8);
      if (!p) break;
      if (anyNonFinite(p, 2 * static_cast<size_t>(m))) {
        r.fail();
        break;
      }
      for (const int32_t end = k + m; k < end; ++k, p += 8)
        nodes.push_back(o_nodes{k, BinaryReader::floatAt(p), BinaryReader::floatAt(p + 4)});
    }
  }
  if (!r.ok()) return ReadResult::Bad;
  onode_array = std::move(nodes);
  nodesnum = n;
  return ReadResult::Read;
}

BinaryIBase::ReadResult BinaryIBase::readWaysBin(const std::string& file) {
  WaysFile read;
  const ReadResult result = readWaysFile(file, read);
  return result == ReadResult::Read ? takeWays(std::move(read)) : result;
}

BinaryIBase::ReadResult BinaryIBase::readWaysFile(const std::string& file, WaysFile& out) {
  out = WaysFile();
  BinaryReader r;
  if (!r.open(file, 500000)) return ReadResult::Missing;
  const int32_t w = r.readInt32();
  std::vector<o_way> ways;
  std::vector<int32_t> refs;  // every way's node ids, way after way
  // The smallest way record: oneway, n = 0, type, type_priority.
  if (r.expectItems(w, 7)) {
    reserveLarge(ways, static_cast<size_t>(w));
    ways.resize(static_cast<size_t>(w));
    // The node ids are what the records leave of the bytes. The list is sized
    // for them once, so the runs made on the way stay valid (a move keeps them).
    const size_t most = static_cast<size_t>((r.bytesLeft() - 7 * int64_t{w}) / 4);
    reserveLarge(refs, most);
    refs.resize(most);
    size_t used = 0;
    for (int32_t i = 0; i < w; ++i) {
      // bool oneway, int32 n; then n node ids, uint8 type, uint8 type_priority.
      const uint8_t* head = r.readView(5);
      if (!head) break;
      // Both taken now: the next view may refill the window under `head`.
      const bool oneway = head[0] != 0;
      const int32_t n = BinaryReader::int32At(head + 1);
      // More node ids than the bytes can hold beside the other records: a cut file.
      const bool fits = n >= 0 && static_cast<size_t>(n) <= refs.size() - used;
      const uint8_t* p = fits ? r.readView(int64_t{n} * 4 + 2) : nullptr;
      if (!p) {
        r.fail();
        break;
      }
      o_way& o = ways[static_cast<size_t>(i)];
      o.oneway = oneway;
      decodeInt32s(p, static_cast<size_t>(n), refs.data() + used);
      o.refr = FlatRun<int32_t>(refs.data() + used, static_cast<size_t>(n));
      used += static_cast<size_t>(n);
      o.type = p[4 * n];
      o.type_priority = p[4 * n + 1];
    }
    refs.resize(used);
  }
  std::vector<int32_t> rounds;
  const int32_t count = r.readInt32();
  if (r.expectItems(count, 4)) {
    if (const uint8_t* p = r.readView(int64_t{count} * 4)) {
      rounds.resize(static_cast<size_t>(count));
      decodeInt32s(p, rounds.size(), rounds.data());
      if (!allBelow(rounds, static_cast<uint32_t>(w))) r.fail();
    }
  }
  if (!r.ok()) return ReadResult::Bad;
  out.ways = std::move(ways);
  out.nodes = std::move(refs);
  out.roundabouts = std::move(rounds);
  out.count = w;
  return ReadResult::Read;
}

BinaryIBase::ReadResult BinaryIBase::takeWays(WaysFile&& read) {
  if (!allBelow(read.nodes, static_cast<uint32_t>(onode_array.size()))) return ReadResult::Bad;
  wayNodes_ = std::move(read.nodes);
  oway = std::move(read.ways);
  ccc = read.count;
  roundaboutWays_ = std::move(read.roundabouts);
  roundabouts.way_id = FlatRun<int32_t>(roundaboutWays_.data(), roundaboutWays_.size());
  roundaboutFlag_.assign(oway.size(), 0);
  for (int32_t idx : roundaboutWays_) roundaboutFlag_[static_cast<size_t>(idx)] = 1;
  read = WaysFile();
  return ReadResult::Read;
}
