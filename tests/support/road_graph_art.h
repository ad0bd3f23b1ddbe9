// Road graphs drawn as ASCII art, written as the three road files.
//
//   RoadArt art(R"(
//     a - b - c
//     |       |
//     d - e - f
//   )");
//   art.way("abc", RoadArt::street());
//   art.way("cfed", RoadArt::street().oneWay());
//   art.write(dir);               // nodes.nbf, ways.wbf, cross.cbf in `dir`
//   art.id('e');                  // the node id of a letter
//
// Every letter or digit of the picture is one node; node ids follow the reading
// order (row by row, left to right). One character is 0.0001 degree of longitude,
// one line 0.0001 degree of latitude (north up), around 43.73 N 7.42 E; the other
// characters are only drawing. A way lists its nodes by letter, in order.
//
// The crossing table is made as the package builder makes it: a node is a
// crossing when it lies on two or more ways, at either end of a way, or twice in
// one way; between consecutive crossings of a way the edge length is the sum of
// the haversine segments, with the way's bits forward and, on a one-way way, the
// bits less bit 0 backward. Raw bytes for broken files come from RoadBytes.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "routing/distance.h"

namespace tvtest {

// Little-endian bytes of a road file.
class RoadBytes {
 public:
  RoadBytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) s_.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
    return *this;
  }
  RoadBytes& f32(float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    return i32(v);
  }
  RoadBytes& u8(uint8_t v) {
    s_.push_back(static_cast<char>(v));
    return *this;
  }
  const std::string& str() const { return s_; }
  void save(const std::string& path) const { std::ofstream(path, std::ios::binary) << s_; }

 private:
  std::string s_;
};

// The bytes of a nodes.nbf of `n` nodes on the parallel 43.7 N, 0.001 degree of
// longitude apart from 7.4 E (node k at 7.4 + 0.001 k), for hand-made tables.
inline std::string nodesOnALine(int n) {
  RoadBytes nodes;
  nodes.i32(n);
  for (int k = 0; k < n; ++k) nodes.f32(43.7f).f32(7.4f + 0.001f * static_cast<float>(k));
  return nodes.str();
}

// One letter or digit of a drawn road map: its OpenStreetMap-style id (from 1 in
// reading order), its row and column, and its position (43.73 N 7.42 E at row 0,
// column 0; 0.0001 degree a line or a character).
struct PictureNode {
  char letter;
  int64_t osmId;
  int row, col;
  double lat, lon;
};
inline std::vector<PictureNode> roadPictureNodes(const std::string& picture) {
  std::vector<PictureNode> out;
  std::set<char> seen;
  std::istringstream in(picture);
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    for (size_t col = 0; col < line.size(); ++col) {
      const char c = line[col];
      if (!std::isalnum(static_cast<unsigned char>(c))) continue;
      if (!seen.insert(c).second) throw std::runtime_error(std::string("letter drawn twice: ") + c);
      out.push_back({c, static_cast<int64_t>(out.size() + 1), row, static_cast<int>(col), 43.73 - 0.0001 * row,
                     7.42 + 0.0001 * static_cast<double>(col)});
    }
    ++row;
  }
  return out;
}

class RoadArt {
 public:
  struct Way {
    uint8_t type = 5;           // access bits: 1 cars, 2 foot ways, 4 pedestrians along roads
    uint8_t priority = 7;       // road priority class
    uint8_t roadClass = 8;      // the cost class of its edges
    bool oneway = false;
    bool roundabout = false;
    Way& oneWay() { oneway = true; return *this; }
    Way& round() { roundabout = true; oneway = true; return *this; }
    Way& cls(uint8_t c) { roadClass = c; return *this; }
    Way& prio(uint8_t p) { priority = p; return *this; }
    Way& bits(uint8_t t) { type = t; return *this; }
  };
  static Way street() { return Way{}; }                            // residential
  static Way primary() { return Way{5, 3, 2, false, false}; }
  static Way footway() { return Way{2, 10, 8, false, false}; }
  static Way ferry() { return Way{2, 11, 8, false, false}; }

  explicit RoadArt(const std::string& picture) {
    for (const PictureNode& n : roadPictureNodes(picture)) {
      ids_[n.letter] = static_cast<int32_t>(lat_.size());
      lat_.push_back(43.73f - 0.0001f * static_cast<float>(n.row));
      lon_.push_back(7.42f + 0.0001f * static_cast<float>(n.col));
    }
  }

  int32_t id(char c) const {
    auto it = ids_.find(c);
    if (it == ids_.end()) throw std::runtime_error(std::string("no node ") + c);
    return it->second;
  }
  float lat(char c) const { return lat_[static_cast<size_t>(id(c))]; }
  float lon(char c) const { return lon_[static_cast<size_t>(id(c))]; }
  size_t nodeCount() const { return lat_.size(); }
  // Index of the way just added.
  int32_t way(const std::string& letters, const Way& w) {
    std::vector<int32_t> refs;
    for (char c : letters) refs.push_back(id(c));
    ways_.push_back({refs, w});
    return static_cast<int32_t>(ways_.size() - 1);
  }

  std::string nodesBytes() const {
    RoadBytes b;
    b.i32(static_cast<int32_t>(lat_.size()));
    for (size_t k = 0; k < lat_.size(); ++k) b.f32(lat_[k]).f32(lon_[k]);
    return b.str();
  }
  std::string waysBytes() const {
    RoadBytes b;
    b.i32(static_cast<int32_t>(ways_.size()));
    std::vector<int32_t> rounds;
    for (size_t i = 0; i < ways_.size(); ++i) {
      const Entry& e = ways_[i];
      b.u8(e.w.oneway ? 1 : 0).i32(static_cast<int32_t>(e.refs.size()));
      for (int32_t r : e.refs) b.i32(r);
      b.u8(e.w.type).u8(e.w.priority);
      if (e.w.roundabout) rounds.push_back(static_cast<int32_t>(i));
    }
    b.i32(static_cast<int32_t>(rounds.size()));
    for (int32_t r : rounds) b.i32(r);
    return b.str();
  }
  std::string crossBytes() const {
    std::map<int32_t, std::set<const Entry*>> onWays;
    std::set<int32_t> crossing;
    for (const Entry& e : ways_) {
      std::set<int32_t> seen;
      for (int32_t r : e.refs) {
        if (!seen.insert(r).second) crossing.insert(r);
        onWays[r].insert(&e);
      }
      if (!e.refs.empty()) {
        crossing.insert(e.refs.front());
        crossing.insert(e.refs.back());
      }
    }
    for (const auto& [node, ways] : onWays)
      if (ways.size() >= 2) crossing.insert(node);
    struct Edge {
      int32_t to;
      uint8_t bits;
      float len;
      uint8_t cls;
      int32_t way;
    };
    std::map<int32_t, std::vector<Edge>> table;
    for (int32_t c : crossing) table[c];
    for (size_t i = 0; i < ways_.size(); ++i) {
      const Entry& e = ways_[i];
      size_t p = 0;
      float len = 0;
      for (size_t q = 1; q < e.refs.size(); ++q) {
        const size_t a = static_cast<size_t>(e.refs[q - 1]), b = static_cast<size_t>(e.refs[q]);
        len += DistanceHelpers::CalcDistanceH(lat_[a], lon_[a], lat_[b], lon_[b]);
        if (!crossing.count(e.refs[q])) continue;
        const uint8_t back = e.w.oneway ? static_cast<uint8_t>(e.w.type & ~1u) : e.w.type;
        table[e.refs[p]].push_back({e.refs[q], e.w.type, len, e.w.roadClass, static_cast<int32_t>(i)});
        table[e.refs[q]].push_back({e.refs[p], back, len, e.w.roadClass, static_cast<int32_t>(i)});
        p = q;
        len = 0;
      }
    }
    RoadBytes b;
    b.i32(static_cast<int32_t>(table.size()));
    for (const auto& [node, edges] : table) {
      b.i32(node).i32(static_cast<int32_t>(edges.size()));
      for (const Edge& x : edges) b.i32(x.to).u8(x.bits).f32(x.len).u8(x.cls).i32(x.way);
    }
    return b.str();
  }
  // Writes nodes.nbf, ways.wbf and cross.cbf into `dir` (which must exist).
  void write(const std::string& dir) const {
    std::ofstream(dir + "/nodes.nbf", std::ios::binary) << nodesBytes();
    std::ofstream(dir + "/ways.wbf", std::ios::binary) << waysBytes();
    std::ofstream(dir + "/cross.cbf", std::ios::binary) << crossBytes();
  }

 private:
  struct Entry {
    std::vector<int32_t> refs;
    Way w;
  };
  std::map<char, int32_t> ids_;
  std::vector<float> lat_, lon_;
  std::vector<Entry> ways_;
};

}  // namespace tvtest
