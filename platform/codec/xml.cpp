/*
 * Parses XML with pugixml and copies the result into a tree of plain nodes that owns its strings,
 * so the pugixml document can go when parse returns. Loading a file reads it whole and takes the
 * same path; the name search then walks the finished tree.
 */
#include "platform/codec/xml.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace plat::xml {

namespace {

void copyChildren(const pugi::xml_node& from, Node& to) {
  for (const pugi::xml_node& c : from.children()) {
    Node n;
    switch (c.type()) {
      case pugi::node_element:
        n.name = c.name();
        for (const pugi::xml_attribute& a : c.attributes()) n.attributes.push_back({a.name(), a.value()});
        copyChildren(c, n);
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        n.element = false;
        n.text = c.value();
        break;
      // Continues the loop over the children, not just the switch, so a skipped kind adds no empty
      // node.
      default: continue;
    }
    to.children.push_back(std::move(n));
  }
}

void collect(const Node& n, std::string_view name, std::vector<const Node*>& out) {
  for (const Node& c : n.children) {
    if (c.element && c.name == name) out.push_back(&c);
    collect(c, name, out);
  }
}

}  // namespace

std::optional<Node> parse(std::string_view text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!r || !doc.document_element()) return std::nullopt;
  Node root;
  copyChildren(doc, root);
  return root;
}

std::optional<Node> loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (!in.good() && !in.eof()) return std::nullopt;
  return parse(s.str());
}

// The pointers lead into the tree under `root`: they hold only while it lives and its child lists
// stay unchanged.
std::vector<const Node*> elementsByName(const Node& root, std::string_view name) {
  std::vector<const Node*> out;
  collect(root, name, out);
  return out;
}

}  // namespace plat::xml
