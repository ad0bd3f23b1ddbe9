/*
 * Splits tagged text into runs that each have one look, and turns colour names and hex codes into
 * colours. parseRichText goes through the text once, gathering characters in a current run and
 * closing that run just before a tag changes the look. Whatever is not accepted as a tag stays in
 * the text, so malformed input loses no characters. The two colour readers also serve the skin
 * loader, and they leave their output untouched when they fail.
 */
#include "platform/gui/rich_text.h"

#include <algorithm>
#include <cctype>

namespace plat::gui {

namespace {

struct Named {
  const char* name;
  uint8_t r, g, b, a;
};

// The names must be lower case here, because namedColor lowers just the name it is given.
constexpr Named kColors[] = {
    {"aqua", 0, 255, 255, 255},      {"black", 0, 0, 0, 255},         {"blue", 0, 0, 255, 255},
    {"brown", 165, 42, 42, 255},     {"cyan", 0, 255, 255, 255},      {"darkblue", 0, 0, 160, 255},
    {"fuchsia", 255, 0, 255, 255},   {"green", 0, 128, 0, 255},       {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},    {"lightblue", 173, 216, 230, 255}, {"lime", 0, 255, 0, 255},
    {"magenta", 255, 0, 255, 255},   {"maroon", 128, 0, 0, 255},      {"navy", 0, 0, 128, 255},
    {"olive", 128, 128, 0, 255},     {"orange", 255, 165, 0, 255},    {"purple", 128, 0, 128, 255},
    {"red", 255, 0, 0, 255},         {"silver", 192, 192, 192, 255},  {"teal", 0, 128, 128, 255},
    {"white", 255, 255, 255, 255},   {"yellow", 255, 255, 0, 255},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view unquote(std::string_view v) {
  // Both ends must carry the same quote mark; otherwise the value is returned as it is and its
  // reader will refuse it.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool parseSize(std::string_view v, int& out) {
  v = unquote(v);
  // Four digits at most keep n far from overflow. "600" is then capped to 512, while "0" and
  // "12px" are refused.
  if (v.empty() || v.size() > 4) return false;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n <= 0) return false;
  out = std::min(n, 512);
  return true;
}

}  // namespace

bool namedColor(std::string_view name, Color& out) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const Named& n : kColors)
    if (lower == n.name) {
      out = Color::rgba8(n.r, n.g, n.b, n.a);
      return true;
    }
  return false;
}

bool hexColor(std::string_view t, Color& out) {
  if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  // Seven characters give three rounds, so alpha stays 255; nine give a fourth round that sets it.
  // "#ff8000" becomes 255, 128, 0, 255.
  for (size_t k = 0; k * 2 + 1 < t.size(); ++k) {
    int hi = hexDigit(t[1 + 2 * k]), lo = hexDigit(t[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    v[k] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::rgba8(v[0], v[1], v[2], v[3]);
  return true;
}

std::vector<TextRun> parseRichText(std::string_view text, bool rich) {
  std::vector<TextRun> runs;
  if (!rich) {
    if (!text.empty()) {
      TextRun r;
      r.text = std::string(text);
      runs.push_back(std::move(r));
    }
    return runs;
  }
  // Bold and italic carry no value, so a count of open tags is enough. Colours and sizes need
  // stacks, because a closing tag brings back the outer value. The four are independent, which
  // lets tags close in any order.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  TextRun cur;
  auto look = [&] {
    TextRun r;
    r.bold = bold > 0;
    r.italic = italic > 0;
    r.hasColor = !colors.empty();
    if (r.hasColor) r.color = colors.back();
    r.size = sizes.empty() ? 0 : sizes.back();
    return r;
  };
  // Joins the finished text to the previous run when both look alike: "a<b></b>c" ends as the
  // single run "ac". It must run before a counter or stack changes, since cur still carries the
  // old look.
  auto flush = [&] {
    if (!cur.text.empty()) {
      if (!runs.empty() && runs.back().sameLook(cur))
        runs.back().text += cur.text;
      else
        runs.push_back(cur);
    }
    cur = look();
  };
  cur = look();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      cur.text += text[i++];
      continue;
    }
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
      // With no '>' ahead this cannot be a tag, so the '<' is plain text.
      cur.text += text[i++];
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool ok = true;
    if (tag == "b") {
      flush();
      ++bold;
    } else if (tag == "/b" && bold > 0) {
      // With nothing open the condition fails and the tag falls through to the last branch, which
      // keeps it as text.
      flush();
      --bold;
    } else if (tag == "i") {
      flush();
      ++italic;
    } else if (tag == "/i" && italic > 0) {
      flush();
      --italic;
    } else if (tag.substr(0, 6) == "color=") {
      Color c;
      std::string_view v = unquote(tag.substr(6));
      if (hexColor(v, c) || namedColor(v, c)) {
        flush();
        colors.push_back(c);
      } else {
        ok = false;
      }
    } else if (tag == "/color" && !colors.empty()) {
      flush();
      colors.pop_back();
    } else if (tag.substr(0, 5) == "size=") {
      int n;
      if (parseSize(tag.substr(5), n)) {
        flush();
        sizes.push_back(n);
      } else {
        ok = false;
      }
    } else if (tag == "/size" && !sizes.empty()) {
      flush();
      sizes.pop_back();
    } else {
      ok = false;
    }
    if (ok) {
      // flush took the look before the tag was applied, so it is taken again with the new state.
      cur = look();
      i = close + 1;
    } else {
      // Only the '<' is consumed, so a real tag further on is still met: in "a < b <i>x" the first
      // attempt reads " b <i" and fails, then "<i>" is parsed normally.
      cur.text += text[i++];
    }
  }
  flush();
  return runs;
}

}  // namespace plat::gui
