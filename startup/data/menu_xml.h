// Helpers for reading the menu file "_mdata/menus.xml" with pugixml.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace menuxml {

// The menu file's path in the data folder.
std::string path();

// The parsed menu file, or nullptr when it is missing or does not parse. A menu file
// that does not parse is unpacked again from the menu package "mdata.bin" and
// parsed once more; when the package's own copy does not parse either, the package
// is reported malformed (it counts as not installed, so the start screen offers the
// download). While a Reuse is open the document is parsed once and shared; forget()
// drops it (the menu file was written anew).
std::shared_ptr<const pugi::xml_document> open();
void forget();

class Reuse {
 public:
  Reuse();
  ~Reuse();
  Reuse(const Reuse&) = delete;
  Reuse& operator=(const Reuse&) = delete;
};

// The concatenated text of every text and CDATA node below `node`.
std::string innerText(const pugi::xml_node& node);

// The element's name in ASCII lower case.
std::string lowerName(const pugi::xml_node& node);
// True when the element's name equals `lowerCase` after lower-casing.
bool nameIs(const pugi::xml_node& node, std::string_view lowerCase);

// Calls `fn` for every element below `root`, in document order.
void forEachElement(const pugi::xml_node& root, const std::function<void(const pugi::xml_node&)>& fn);
// The same for the elements whose name equals `name`: exactly, or after
// lower-casing when `ignoreCase` is set.
void forEachElement(const pugi::xml_node& root, const std::string& name, bool ignoreCase,
                    const std::function<void(const pugi::xml_node&)>& fn);

// Replaces the texts of the text table with those of the current language from the
// "application" elements, and the letter-replacement table from the "tones"
// elements (texts.cpp).
void applyTexts(const pugi::xml_document& doc);

}  // namespace menuxml
