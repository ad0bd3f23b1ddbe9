// Locale-aware text operations on UTF-8 strings (casing by language, collation).
//
// `locale` is a language code or locale name such as "el", "en", "ru", "fr", "tr",
// "de_DE" or "en-US"; an empty or unknown one falls back to the root rules. Invalid
// UTF-8 never crashes: bad bytes are replaced by U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace plat::codec {

// How letters are mapped. Full: the locale's full rules (a letter may become several,
// "ß" -> "SS"; Greek upper case drops the accents). Simple: one code point for one,
// each by its own simple mapping, so accents stay and the text keeps its length in
// UTF-16 units ("ά" -> "Ά", "ß" stays); the locale is not consulted.
enum class CaseMapping { Full, Simple };

std::string toUpper(std::string_view text, std::string_view locale, CaseMapping mapping = CaseMapping::Full);
std::string toLower(std::string_view text, std::string_view locale, CaseMapping mapping = CaseMapping::Full);

enum class CaseMode { Sensitive, Ignore };

// Three-way culture-aware comparison: negative, zero or positive as `a` sorts before,
// equal to or after `b` in the locale's collation. With CaseMode::Ignore letters that
// differ only in case compare equal (accents still count).
int compareText(std::string_view a, std::string_view b, std::string_view locale,
                CaseMode mode = CaseMode::Sensitive);

}  // namespace plat::codec
