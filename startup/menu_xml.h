// Helpers for reading the menu file "_mdata/menus.xml" with pugixml.
#pragma once

#include <functional>
#include <string>

#include <pugixml.hpp>

namespace menuxml {

// The menu file's path in the data folder.
std::string path();

// Loads the menu file; false when it is missing or does not parse.
bool load(pugi::xml_document& doc);

// The concatenated text of every text and CDATA node below `node`.
std::string innerText(const pugi::xml_node& node);

// The element's name in ASCII lower case.
std::string lowerName(const pugi::xml_node& node);

// Calls `fn` for every element below `root` (in document order) whose name equals
// `name`: exactly, or after lower-casing when `ignoreCase` is set.
void forEachElement(const pugi::xml_node& root, const std::string& name, bool ignoreCase,
                    const std::function<void(const pugi::xml_node&)>& fn);

// Replaces the texts of the text table with those of the current language from the
// "application" elements, and the letter-replacement table from the "tones"
// elements (texts.cpp).
void applyTexts(const pugi::xml_document& doc);

}  // namespace menuxml
