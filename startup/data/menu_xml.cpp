#include "startup/data/menu_xml.h"

#include <cstdio>

#include "startup/data/data_file_io.h"
#include "startup/intro.h"
#include "state/data_folder.h"

namespace menuxml {

std::string path() { return datafolder::pathUnder("_mdata/menus.xml"); }

namespace {

int reuseDepth = 0;
bool cached = false;
std::shared_ptr<const pugi::xml_document> cache;

std::shared_ptr<const pugi::xml_document> load(const std::string& p) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result res = doc->load_file(p.c_str());
  if (!res) {
    std::fprintf(stderr, "warning: menu file %s does not parse (%s at byte %lld)\n", p.c_str(),
                 res.description(), static_cast<long long>(res.offset));
    return nullptr;
  }
  return doc;
}

std::shared_ptr<const pugi::xml_document> parse() {
  const std::string p = path();
  if (!datafile::exists(p)) return nullptr;
  if (auto doc = load(p)) return doc;
  // The unpacked copy is damaged: the menu file is unpacked again from the menu
  // package. When the package's own menu file does not parse either, the package
  // counts as damaged, and the start screen offers to download it again.
  const std::string package = datafolder::pathOfFile(introDataFiles::kMenuPackage);
  if (!datafile::exists(package)) return nullptr;
  std::fprintf(stderr, "warning: unpacking the menu file again from %s\n", package.c_str());
  intro::extractmData(true, true);
  if (auto doc = load(p)) return doc;
  datafile::reportMalformed(package, introDataFiles::kMenuPackage);
  return nullptr;
}

}  // namespace

std::shared_ptr<const pugi::xml_document> open() {
  if (reuseDepth == 0) return parse();
  if (!cached) {
    cache = parse();
    cached = true;
  }
  return cache;
}

void forget() {
  cache.reset();
  cached = false;
}

Reuse::Reuse() { ++reuseDepth; }

Reuse::~Reuse() {
  if (--reuseDepth == 0) forget();
}

namespace {

// The texts below `node` in document order. Iterative, like forEachElement: a menu
// file nested a few hundred thousand levels deep cannot exhaust the stack.
void appendText(const pugi::xml_node& node, std::string& out) {
  pugi::xml_node c = node.first_child();
  while (c) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      out += c.value();
    } else if (c.type() == pugi::node_element && c.first_child()) {
      c = c.first_child();
      continue;
    }
    while (c != node && !c.next_sibling()) c = c.parent();
    if (c == node) break;
    c = c.next_sibling();
  }
}

}  // namespace

std::string innerText(const pugi::xml_node& node) {
  // Most elements hold one text node.
  pugi::xml_node only = node.first_child();
  if (only && !only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
    return only.value();
  std::string out;
  appendText(node, out);
  return out;
}

std::string lowerName(const pugi::xml_node& node) { return datafile::lowerAscii(node.name()); }

bool nameIs(const pugi::xml_node& node, std::string_view lowerCase) {
  const char* n = node.name();
  size_t i = 0;
  for (; n[i] && i < lowerCase.size(); ++i) {
    char c = n[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerCase[i]) return false;
  }
  return n[i] == 0 && i == lowerCase.size();
}

void forEachElement(const pugi::xml_node& root, const std::function<void(const pugi::xml_node&)>& fn) {
  // Iterative pre-order walk: deep documents cannot exhaust the stack.
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element) fn(n);
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != root && !n.next_sibling()) n = n.parent();
    if (!n || n == root) break;
    n = n.next_sibling();
  }
}

void forEachElement(const pugi::xml_node& root, const std::string& name, bool ignoreCase,
                    const std::function<void(const pugi::xml_node&)>& fn) {
  forEachElement(root, [&](const pugi::xml_node& n) {
    if (ignoreCase ? nameIs(n, name) : name == n.name()) fn(n);
  });
}

}  // namespace menuxml
