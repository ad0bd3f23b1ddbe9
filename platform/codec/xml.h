// A read-only XML document: element and text nodes with their attributes in
// document order, for callers that read a reply by element name and attributes by
// position. Loading never throws; a text that is not well-formed XML gives nothing.
//
// Comments, processing instructions and the declaration are dropped; text that is
// only white space is dropped; other text (also CDATA) becomes a text node, which has
// no name and no attributes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::xml {

struct Attribute {
  std::string name;
  std::string value;
};

struct Node {
  bool element = true;                // false: a text node
  std::string name;                   // element name; "" for a text node
  std::string text;                   // a text node's text
  std::vector<Attribute> attributes;  // in document order
  std::vector<Node> children;         // element and text nodes, in document order

  // The attribute at `index`, nullptr past the last one.
  const Attribute* attribute(size_t index) const { return index < attributes.size() ? &attributes[index] : nullptr; }
};

// The document node (unnamed) holding the top-level nodes; nullopt when `text` is
// not well-formed XML (an empty text included).
std::optional<Node> parse(std::string_view text);
// The same for the file at `path`; nullopt also when it cannot be read.
std::optional<Node> loadFile(const std::string& path);

// Every element named `name` below `root` (not `root` itself), in document order.
std::vector<const Node*> elementsByName(const Node& root, std::string_view name);

}  // namespace plat::xml
