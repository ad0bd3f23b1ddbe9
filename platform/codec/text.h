// Locale-aware text operations on UTF-8 strings (casing by language, collation).
//
// `locale` is a language code or locale name such as "el", "en", "ru", "fr", "tr",
// "de_DE" or "en-US"; an empty or unknown one falls back to the root rules. Invalid
// UTF-8 never crashes: bad bytes are replaced by U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace plat::codec {

std::string toUpper(std::string_view text, std::string_view locale);
std::string toLower(std::string_view text, std::string_view locale);

enum class CaseMode { Sensitive, Ignore };

// Three-way culture-aware comparison: negative, zero or positive as `a` sorts before,
// equal to or after `b` in the locale's collation. With CaseMode::Ignore letters that
// differ only in case compare equal (accents still count).
int compareText(std::string_view a, std::string_view b, std::string_view locale,
                CaseMode mode = CaseMode::Sensitive);

}  // namespace plat::codec
