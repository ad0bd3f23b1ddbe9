/*
 * Changes the case of UTF-8 text and compares it, both through ICU. The two casing functions share
 * caseMap, which goes to UTF-16, maps the letters and comes back. compareText hands its UTF-8
 * bytes to a collator from one process-wide cache, which fills on demand under its mutex; the
 * comparison itself runs after that lock is released. Without a collator, or when ICU reports an
 * error, plain byte order decides.
 */
#include "platform/codec/text.h"

#include <unicode/casemap.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace plat::codec {

namespace {

icu::Locale localeOf(std::string_view name) {
  std::string n(name);
  for (char& c : n)
    if (c == '-') c = '_';
  icu::Locale loc(n.c_str());
  if (loc.isBogus()) return icu::Locale::getRoot();
  return loc;
}

std::string caseMap(std::string_view text, std::string_view locale, bool upper, CaseMapping mapping) {
  if (text.empty()) return {};
  if (mapping == CaseMapping::Simple) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString out;
    for (int32_t i = 0; i < s.length();) {
      const UChar32 c = s.char32At(i);
      out.append(upper ? u_toupper(c) : u_tolower(c));
      // Steps by the length of the letter read, not of the one written: 2 units above U+FFFF, so a
      // surrogate pair is mapped as one code point.
      i += U16_LENGTH(c);
    }
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
  }
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::Locale loc = localeOf(locale);
  if (upper)
    s.toUpper(loc);
  else
    s.toLower(loc);
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Collators are costly to open and list sorts compare thousands of names, so one per
// locale and strength is kept. ICU collators are safe for concurrent compare calls.
struct CollatorCache {
  std::mutex mu;
  std::map<std::string, std::unique_ptr<icu::Collator>> byKey;

  icu::Collator* get(std::string_view locale, CaseMode mode) {
    std::string key(locale);
    // The suffix keeps both strengths of a locale apart ("el|i", "el|s"). The name goes in as
    // passed, so "en-US" and "en_US" get a collator each.
    key += mode == CaseMode::Ignore ? "|i" : "|s";
    std::lock_guard<std::mutex> lock(mu);
    auto it = byKey.find(key);
    if (it != byKey.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(localeOf(locale), status));
    if (U_FAILURE(status) || !c) {
      status = U_ZERO_ERROR;
      c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) c.reset();
    }
    if (c) {
      status = U_ZERO_ERROR;
      // Secondary strength weighs accents but not case, tertiary weighs both. It is set before the
      // collator enters the map, so no other thread can be comparing with it yet.
      c->setStrength(mode == CaseMode::Ignore ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    }
    icu::Collator* raw = c.get();
    // A null is stored too, so a locale that failed is not tried again. Entries are never erased
    // or replaced, which keeps the raw pointer valid for callers once the lock is gone.
    byKey.emplace(std::move(key), std::move(c));
    return raw;
  }
};

CollatorCache& collators() {
  static CollatorCache cache;
  return cache;
}

}  // namespace

std::string toUpper(std::string_view text, std::string_view locale, CaseMapping mapping) {
  return caseMap(text, locale, true, mapping);
}
std::string toLower(std::string_view text, std::string_view locale, CaseMapping mapping) {
  return caseMap(text, locale, false, mapping);
}

int compareText(std::string_view a, std::string_view b, std::string_view locale, CaseMode mode) {
  icu::Collator* c = collators().get(locale, mode);
  if (!c) return a < b ? -1 : (b < a ? 1 : 0);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                      status);
  if (U_FAILURE(status)) return a < b ? -1 : (b < a ? 1 : 0);
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace plat::codec
