/*
 * Collects nodes and ways in two vectors and prints them as OSM XML. Ids follow from position, so
 * entries must only be appended: node(id) reads slot id - 1, and way refs hold the ids that
 * addNode returned. toXml reads the finished vectors and changes nothing.
 */
#include "tools/island/osm_model.h"

#include <algorithm>

#include "platform/codec/numtext.h"
#include "tools/common/text.h"

namespace island {

int64_t OsmDoc::addNode(double lat, double lon, Tags tags) {
  OsmNode n;
  // Ids count from 1: the first node goes into slot 0 and gets id 1.
  n.id = static_cast<int64_t>(nodes_.size()) + 1;
  n.lat = lat;
  n.lon = lon;
  n.tags = std::move(tags);
  nodes_.push_back(std::move(n));
  return nodes_.back().id;
}

int64_t OsmDoc::addWay(std::vector<int64_t> refs, Tags tags) {
  OsmWay w;
  w.id = static_cast<int64_t>(ways_.size()) + 1;
  w.refs = std::move(refs);
  w.tags = std::move(tags);
  ways_.push_back(std::move(w));
  return ways_.back().id;
}

namespace {

// Takes a copy, so sorting leaves the document's own tag order alone. The stable sort keeps tags
// with equal keys in the order they were added.
void writeTags(std::string& out, Tags tags) {
  std::stable_sort(tags.begin(), tags.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [k, v] : tags) {
    out += "    <tag k=\"";
    out += tvtools::xmlEscape(k);
    out += "\" v=\"";
    out += tvtools::xmlEscape(v);
    out += "\"/>\n";
  }
}

}  // namespace

std::string OsmDoc::toXml() const {
  const auto fixedText = [](double v, int decimals) { return plat::codec::formatFixed(v, decimals); };
  std::string out;
  // A rough size guess that saves regrowing; the string may still grow past it.
  out.reserve(nodes_.size() * 90 + ways_.size() * 400);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<osm version=\"0.6\" generator=\"tarvolen-island\">\n";
  if (!bounds.empty()) {
    out += "  <bounds minlat=\"" + fixedText(bounds.south, 7) + "\" minlon=\"" +
           fixedText(bounds.west, 7) + "\" maxlat=\"" + fixedText(bounds.north, 7) +
           "\" maxlon=\"" + fixedText(bounds.east, 7) + "\"/>\n";
  }
  for (const OsmNode& n : nodes_) {
    out += "  <node id=\"" + std::to_string(n.id) + "\" version=\"1\" lat=\"" +
           fixedText(n.lat, 7) + "\" lon=\"" + fixedText(n.lon, 7) + "\"";
    // Nodes that only give a way its shape usually have no tags and take the short form.
    if (n.tags.empty()) {
      out += "/>\n";
      continue;
    }
    out += ">\n";
    writeTags(out, n.tags);
    out += "  </node>\n";
  }
  for (const OsmWay& w : ways_) {
    out += "  <way id=\"" + std::to_string(w.id) + "\" version=\"1\">\n";
    for (int64_t r : w.refs) out += "    <nd ref=\"" + std::to_string(r) + "\"/>\n";
    writeTags(out, w.tags);
    out += "  </way>\n";
  }
  out += "</osm>\n";
  return out;
}

}  // namespace island
