/*
 * Loads the menu file under intro::dataPath and supplies the walk and text helpers for reading it.
 * A caller loads its own document, visits elements with forEachElement and takes their text with
 * innerText; the nodes handed out are valid only while that document lives.
 */
#include "startup/menu_xml.h"

#include <cstdio>

#include "startup/data_file_io.h"
#include "startup/intro.h"

namespace menuxml {

std::string path() { return intro::dataPath + "_mdata/menus.xml"; }

bool load(pugi::xml_document& doc) {
  const std::string p = path();
  if (!datafile::exists(p)) return false;
  pugi::xml_parse_result res = doc.load_file(p.c_str());
  if (!res) {
    std::fprintf(stderr, "warning: menu file %s does not parse (%s at byte %lld)\n", p.c_str(),
                 res.description(), static_cast<long long>(res.offset));
    // pugixml can leave a partly built tree after a parse error; the reset keeps callers from
    // reading it.
    doc.reset();
    return false;
  }
  return true;
}

namespace {

void appendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      out += c.value();
    else if (c.type() == pugi::node_element)
      appendText(c, out);
  }
}

}  // namespace

std::string innerText(const pugi::xml_node& node) {
  std::string out;
  appendText(node, out);
  return out;
}

std::string lowerName(const pugi::xml_node& node) { return datafile::lowerAscii(node.name()); }

void forEachElement(const pugi::xml_node& root, const std::string& name, bool ignoreCase,
                    const std::function<void(const pugi::xml_node&)>& fn) {
  // Iterative pre-order walk: deep documents cannot exhaust the stack.
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element) {
      // Only the element's name is lowered, so with ignoreCase the caller must pass `name` in
      // lower case.
      bool match = ignoreCase ? lowerName(n) == name : name == n.name();
      if (match) fn(n);
    }
    // Children are visited even below a match, so nested elements of the same name are reported
    // too.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
}

}  // namespace menuxml
