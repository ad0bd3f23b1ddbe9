#include "routing/graph/coordinates_to_node.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "routing/distance.h"
#include "routing/graph/astar2.h"
#include "routing/graph/large_array.h"

CoordinatesToNode::CoordinatesToNode(BinaryIBase& parser, float lat, float lon, Astar2* withRouter) {
  SetMyBase(parser, withRouter);
  SetCoordinates(lat, lon);
}

void CoordinatesToNode::SetMyBase(BinaryIBase& parser, Astar2* withRouter) {
  rc = &parser;
  router = withRouter;
  Initialize();
}

namespace {

// The longitude as an unsigned key in the same order (negative values reversed);
// the loaded positions are finite.
uint32_t longitudeKey(float lon) {
  uint32_t bits;
  std::memcpy(&bits, &lon, 4);
  return bits ^ (static_cast<uint32_t>(static_cast<int32_t>(bits) >> 31) | 0x80000000u);
}

// Spare entries at the end of an order list (naming node 0), for looking ahead,
// and the bytes of records beyond which looking ahead pays (below, they stay in
// the cache).
constexpr size_t kOrderAhead = 16, kCachedRecords = 4u << 20;

// Walks a list of order entries (key << 32 | node id) as the node records they
// name, so that the sorted copy is made by one range construction: each record
// written once, in place, without a check per record. With `kAhead` (a graph
// larger than the cache) it asks early for the record kOrderAhead entries on
// (the list has that many spare entries at its end), as the records are read at
// random.
template <bool kAhead>
class RecordsInOrder {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = BinaryIBase::o_nodes;
  using difference_type = std::ptrdiff_t;
  using pointer = const value_type*;
  using reference = const value_type&;
  RecordsInOrder(const value_type* records, const uint64_t* at) : records_(records), at_(at) {}
  reference operator*() const {
    if constexpr (kAhead) __builtin_prefetch(records_ + static_cast<uint32_t>(at_[kOrderAhead]));
    return records_[static_cast<uint32_t>(*at_)];
  }
  pointer operator->() const { return &**this; }
  RecordsInOrder& operator++() {
    ++at_;
    return *this;
  }
  RecordsInOrder operator++(int) {
    RecordsInOrder before = *this;
    ++at_;
    return before;
  }
  RecordsInOrder& operator--() {
    --at_;
    return *this;
  }
  RecordsInOrder operator--(int) {
    RecordsInOrder before = *this;
    --at_;
    return before;
  }
  RecordsInOrder& operator-=(difference_type d) {
    at_ -= d;
    return *this;
  }
  RecordsInOrder operator-(difference_type d) const { return RecordsInOrder(records_, at_ - d); }
  RecordsInOrder& operator+=(difference_type d) {
    at_ += d;
    return *this;
  }
  RecordsInOrder operator+(difference_type d) const { return RecordsInOrder(records_, at_ + d); }
  difference_type operator-(const RecordsInOrder& o) const { return at_ - o.at_; }
  reference operator[](difference_type d) const { return records_[static_cast<uint32_t>(at_[d])]; }
  bool operator==(const RecordsInOrder& o) const { return at_ == o.at_; }
  bool operator!=(const RecordsInOrder& o) const { return at_ != o.at_; }
  bool operator<(const RecordsInOrder& o) const { return at_ < o.at_; }

 private:
  const value_type* records_;
  const uint64_t* at_;
};

}  // namespace

void CoordinatesToNode::OrderByLongitude(const BinaryIBase& parser) {
  const std::vector<BinaryIBase::o_nodes>& from = parser.onode_array;
  const size_t n = from.size();
  order_.reset();
  orderFor_ = &parser;
  orderSize_ = n;
  orderIsIdentity_ = true;
  if (n == 0) return;
  // A stable radix sort by the key's distance from the smallest key, in digits of
  // at most 11 bits, lowest first, so equal longitudes keep id order. What moves
  // is not the record but its order entry, the key and the node id in 8 bytes
  // (ids are below 2^31). The one pass that reads the records makes the entries
  // in id order, finds the smallest and largest key and sees whether the nodes
  // are in order already (then no entry is kept); the later passes read only
  // entries, so they leave the records alone while the membership pass writes
  // their other fields. The digits cover only the bits of the largest distance
  // (a region's longitudes lie close: Monaco's within 17 bits, a region 100
  // times larger within 20), so there are as few passes as that allows, one
  // count pass for all of them, and digits as narrow as they can be. Each pass
  // reads in order and writes each digit's run in order, so no pass reads or
  // writes at random. The lists are raw storage (each pass writes every entry
  // before the next reads it) but for the spare entries at their ends.
  constexpr uint32_t kMostBits = 11;
  std::unique_ptr<uint64_t[]> lists[2] = {makeLarge<uint64_t>(n + kOrderAhead), makeLarge<uint64_t>(n + kOrderAhead)};
  uint64_t* in = lists[0].get();
  uint32_t smallest = UINT32_MAX, largest = 0, previous = 0;
  bool ordered = true;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t k = longitudeKey(from[i].lon);
    in[i] = uint64_t{k} << 32 | i;
    smallest = std::min(smallest, k);
    largest = std::max(largest, k);
    ordered &= k >= previous;
    previous = k;
  }
  if (ordered) return;
  orderIsIdentity_ = false;
  const uint32_t bits = static_cast<uint32_t>(std::bit_width(largest - smallest));  // > 0: not in order
  const uint32_t passes = (bits + kMostBits - 1) / kMostBits;
  const uint32_t width = (bits + passes - 1) / passes, digits = 1u << width, mask = digits - 1;
  std::vector<uint32_t> start(static_cast<size_t>(passes) * digits, 0);  // by pass, then digit
  uint32_t* count = start.data();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t distance = static_cast<uint32_t>(in[i] >> 32) - smallest;
    for (uint32_t d = 0; d < passes; ++d) ++count[d * digits + ((distance >> (d * width)) & mask)];
  }
  int final = 0;
  for (uint32_t d = 0; d < passes; ++d) {
    uint32_t* c = count + d * digits;
    uint32_t at = 0;
    for (uint32_t v = 0; v < digits; ++v) {
      const uint32_t here = c[v];
      c[v] = at;
      at += here;
    }
    uint64_t* out = lists[1 - final].get();
    const uint32_t shift = d * width;
    for (size_t i = 0; i < n; ++i) {
      const uint64_t e = in[i];
      out[c[((static_cast<uint32_t>(e >> 32) - smallest) >> shift) & mask]++] = e;
    }
    in = out;
    final = 1 - final;
  }
  std::fill(in + n, in + n + kOrderAhead, 0);
  order_ = std::move(lists[final]);
}

void CoordinatesToNode::Initialize() {
  if (!rc) {
    nodes.clear();
    return;
  }
  // An order made before for this store (while the membership pass ran) serves,
  // as the positions have not changed since; otherwise it is made now.
  if (orderFor_ != rc || orderSize_ != rc->onode_array.size()) OrderByLongitude(*rc);
  // Fresh room, asked for in large pages, each record written once.
  const std::vector<BinaryIBase::o_nodes>& from = rc->onode_array;
  std::vector<BinaryIBase::o_nodes>().swap(nodes);
  reserveLarge(nodes, from.size());
  if (orderIsIdentity_)
    nodes.assign(from.begin(), from.end());
  else if (from.size() * sizeof(BinaryIBase::o_nodes) > kCachedRecords)
    nodes.assign(RecordsInOrder<true>(from.data(), order_.get()),
                 RecordsInOrder<true>(from.data(), order_.get() + from.size()));
  else
    nodes.assign(RecordsInOrder<false>(from.data(), order_.get()),
                 RecordsInOrder<false>(from.data(), order_.get() + from.size()));
  order_.reset();
  orderFor_ = nullptr;
  orderSize_ = 0;
}

void CoordinatesToNode::MakeRoomForCopy(size_t count) {
  // Fresh room, asked for in large pages before it is first written.
  std::vector<BinaryIBase::o_nodes>().swap(nodes);
  reserveLarge(nodes, count);
  nodes.resize(count);
}

void CoordinatesToNode::FillInOrder(size_t first, size_t end) {
  const std::vector<BinaryIBase::o_nodes>& from = orderFor_->onode_array;
  BinaryIBase::o_nodes* to = nodes.data() + first;
  if (orderIsIdentity_)
    std::copy(from.begin() + static_cast<std::ptrdiff_t>(first), from.begin() + static_cast<std::ptrdiff_t>(end), to);
  else if (from.size() * sizeof(BinaryIBase::o_nodes) > kCachedRecords)
    std::copy(RecordsInOrder<true>(from.data(), order_.get() + first),
              RecordsInOrder<true>(from.data(), order_.get() + end), to);
  else
    std::copy(RecordsInOrder<false>(from.data(), order_.get() + first),
              RecordsInOrder<false>(from.data(), order_.get() + end), to);
}

void CoordinatesToNode::FinishFilled(BinaryIBase& parser, Astar2* withRouter) {
  rc = &parser;
  router = withRouter;
  order_.reset();
  orderFor_ = nullptr;
  orderSize_ = 0;
}

float CoordinatesToNode::getLatById(int id) const {
  return rc && rc->validNode(id) ? rc->onode_array[static_cast<size_t>(id)].lat : 0.0f;
}
float CoordinatesToNode::getLonById(int id) const {
  return rc && rc->validNode(id) ? rc->onode_array[static_cast<size_t>(id)].lon : 0.0f;
}

void CoordinatesToNode::window(float lon, long* b, long* a) const {
  const long L = static_cast<long>(nodes.size());
  const long h = totsearch / 2;
  if (L < h + 1 || h < 1) {
    // Too few nodes for the window: every node is a candidate.
    *b = 0;
    *a = L;
    return;
  }
  if (lon < nodes[1].lon) {
    *b = 1;
    *a = h;
  } else if (lon > nodes[static_cast<size_t>(L - 1)].lon) {
    *b = L - h - 1;
    *a = L - 1;
  } else {
    long lo = 1, hi = L - 1, m = L / 2;
    if (L >= 4) {
      do {
        if (nodes[static_cast<size_t>(m)].lon > lon)
          hi = m;
        else
          lo = m;
        m = (lo + hi) / 2;
      } while (hi - lo > 1);
    }
    *b = m - h < 0 ? 1 : m - h;
    *a = m + h > L - 1 ? L - 1 : m + h;
  }
}

void CoordinatesToNode::SetCoordinates(float lat, float lon) {
  long b = 0, a = 0;
  window(lon, &b, &a);
  auto nearest = [&](bool (*admits)(const BinaryIBase::o_nodes&)) {
    float best = 1000000.0f;
    int32_t found = -1;
    for (long p = b; p < a; ++p) {
      const BinaryIBase::o_nodes& n = nodes[static_cast<size_t>(p)];
      if (admits && !admits(n)) continue;
      const float d = DistanceHelpers::CalcDistanceH(lat, lon, n.lat, n.lon);
      if (d < best) {
        best = d;
        found = n.id;
      }
    }
    return found;
  };
  // A walk starts and ends on a way open to walking; the car search starts from
  // the nearest node of any kind.
  nodeid = nearest([](const BinaryIBase::o_nodes& n) { return n.go_on_foot; });
  const int32_t any = nearest(nullptr);
  streetnodeid = -1;
  if (any < 0) return;
  if (byCar(any)) {
    streetnodeid = any;
    return;
  }
  streetnodeid = findNeigbhourNodeAccesibleByCar(any, 7);
  if (streetnodeid >= 0) return;
  streetnodeid = nearest([](const BinaryIBase::o_nodes& n) { return n.go_by_car; });
}

int CoordinatesToNode::getNode(float lat, float lon) {
  SetCoordinates(lat, lon);
  return nodeid;
}

int CoordinatesToNode::getStreetNode(float lat, float lon) {
  SetCoordinates(lat, lon);
  return streetnodeid;
}

int CoordinatesToNode::findNeigbhourNodeAccesibleByCar(int id, int max_levels) {
  if (!rc || !rc->validNode(id)) return -1;
  if (byCar(id)) return id;
  if (!router) return -1;
  std::vector<int32_t> frontier, visited;
  auto contains = [](const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  if (router->isCrossing(id)) {
    frontier.push_back(id);
    visited.push_back(id);
  } else {
    const int32_t fwd = router->findnextcros(id, true);
    const int32_t bwd = router->findnextcros(id, false);
    if (fwd >= 1) {
      if (byCar(fwd)) return fwd;
      frontier.push_back(fwd);
      visited.push_back(fwd);
    }
    if (bwd >= 1) {
      if (byCar(bwd)) return bwd;
      if (!contains(frontier, bwd)) {
        frontier.push_back(bwd);
        visited.push_back(bwd);
      }
    }
  }
  if (frontier.empty()) return -1;
  const BinaryIBase::o_nodes& from = rc->onode_array[static_cast<size_t>(id)];
  auto dist = [&](int32_t n) {
    const BinaryIBase::o_nodes& o = rc->onode_array[static_cast<size_t>(n)];
    return DistanceHelpers::CalcDistanceH(from.lat, from.lon, o.lat, o.lon);
  };
  float best = 1e13f;
  int32_t result = -1;
  for (int level = 0; level < max_levels && !frontier.empty(); ++level) {
    const size_t n = frontier.size();
    for (size_t i = 0; i < n; ++i)
      if (const Astar2::CrossNode* cn = router->crossing(frontier[i]))
        for (int32_t nb : cn->neighbours_cross)
          if (byCar(nb) && dist(nb) < best) {
            result = nb;
            best = dist(nb);
          }
    for (size_t i = 0; i < n; ++i)
      if (const Astar2::CrossNode* cn = router->crossing(frontier[i]))
        for (int32_t nb : cn->neighbours_cross) {
          if (contains(visited, nb)) continue;
          if (dist(nb) < best)
            frontier.push_back(nb);
          else
            visited.push_back(nb);
        }
    visited.insert(visited.end(), frontier.begin(), frontier.begin() + static_cast<long>(n));
    frontier.erase(frontier.begin(), frontier.begin() + static_cast<long>(n));
  }
  return result;
}
