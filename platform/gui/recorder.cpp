/*
 * Keeps one process-wide log of what the GUI drew in its last repaint, searches it, and converts
 * it to and from a tab-separated table. A repaint starts with beginRepaint, which empties the log,
 * and add then appends to it in drawing order while recording is on. The pointers that find and
 * findAll return lead into that log, so they go stale at the next add, beginRepaint or switch-off.
 * Unbalanced passes are kept apart from the records and outlive both repaints and switching off.
 */
#include "platform/gui/recorder.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

#include "platform/gui/gui_context.h"
#include "platform/gui/rich_text.h"

namespace plat {

namespace {
struct State {
  bool enabled = false;
  std::vector<GUIRecord> records;
  std::vector<GUIUnbalancedPass> unbalanced;
  size_t unbalancedCount = 0;
  bool warn = false;
  std::set<std::tuple<std::string, int, int>> warned;  // callback, groups, scroll views
};
// Built at the first call, so it is ready even for a caller that runs during static
// initialisation.
State& st() {
  static State s;
  return s;
}

// %g keeps six significant digits, so 1234.567 is written as 1234.57 and a table read back can
// differ slightly from the records.
void putRect(std::string& s, const Rect& r) {
  char b[96];
  std::snprintf(b, sizeof b, "%g %g %g %g\t", r.x, r.y, r.width, r.height);
  s += b;
}

// Escaping leaves raw tabs and line breaks to serve purely as separators, which is what lets
// parseTable split before it unescapes.
void putText(std::string& s, std::string_view t) {
  for (char c : t) {
    if (c == '\t') s += "\\t";
    else if (c == '\n') s += "\\n";
    else if (c == '\\') s += "\\\\";
    else s += c;
  }
}

std::string unescape(std::string_view t) {
  std::string s;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 1 < t.size()) {
      const char n = t[++i];
      // Any other escaped character stands for itself, which also turns a doubled backslash into
      // one.
      s += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      s += t[i];
    }
  }
  return s;
}

bool readRect(const std::string& f, Rect& r) {
  char* end = nullptr;
  const char* p = f.c_str();
  float v[4];
  for (float& x : v) {
    x = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
  }
  r = {v[0], v[1], v[2], v[3]};
  // Text after the fourth number, such as a fifth one, makes the field invalid, though r has been
  // set by then.
  return *p == '\0';
}

}  // namespace

std::string GUIRecorder::table(const std::vector<GUIRecord>& records) {
  std::string s;
  for (const GUIRecord& r : records) {
    putText(s, r.kind);
    s += '\t';
    // putRect ends each rectangle with its own tab, so none is added here.
    for (const Rect* x : {&r.rect, &r.visible, &r.textRect, &r.imageRect}) putRect(s, *x);
    putText(s, r.style);
    s += '\t';
    putText(s, r.image);
    char b[64];
    std::snprintf(b, sizeof b, "\t%d\t%d\t%g\t", r.depth, r.on ? 1 : 0, r.value);
    s += b;
    putText(s, r.text);
    s += '\n';
  }
  return s;
}

bool GUIRecorder::parseTable(std::string_view table, std::vector<GUIRecord>& out) {
  out.clear();
  while (!table.empty()) {
    const size_t eol = table.find('\n');
    const std::string_view line = table.substr(0, eol);
    // A last line without a line break is still read as a record.
    table = eol == std::string_view::npos ? std::string_view{} : table.substr(eol + 1);
    std::vector<std::string> f;
    size_t at = 0;
    for (size_t tab; (tab = line.find('\t', at)) != std::string_view::npos; at = tab + 1)
      f.emplace_back(line.substr(at, tab - at));
    f.emplace_back(line.substr(at));
    // Kind, four rectangles, style, image, depth, on, value and text make eleven. Empty fields
    // count, but a blank line yields one field and is refused.
    if (f.size() != 11) return false;
    GUIRecord r;
    r.kind = unescape(f[0]);
    if (!readRect(f[1], r.rect) || !readRect(f[2], r.visible) || !readRect(f[3], r.textRect) ||
        !readRect(f[4], r.imageRect))
      return false;
    r.style = unescape(f[5]);
    r.image = unescape(f[6]);
    char* end = nullptr;
    r.depth = static_cast<int>(std::strtol(f[7].c_str(), &end, 10));
    if (end == f[7].c_str() || *end) return false;
    if (f[8] != "0" && f[8] != "1") return false;
    r.on = f[8] == "1";
    r.value = std::strtof(f[9].c_str(), &end);
    if (end == f[9].c_str() || *end) return false;
    r.text = unescape(f[10]);
    // The table has no column for plainText, so it is rebuilt the way add does it.
    for (const gui::TextRun& run : gui::parseRichText(r.text, true)) r.plainText += run.text;
    out.push_back(std::move(r));
  }
  return true;
}

void GUIRecorder::setEnabled(bool on) {
  st().enabled = on;
  if (!on) st().records.clear();
}

bool GUIRecorder::enabled() { return st().enabled; }

const std::vector<GUIRecord>& GUIRecorder::records() { return st().records; }

std::vector<const GUIRecord*> GUIRecorder::findAll(std::string_view text, std::string_view kind) {
  std::vector<const GUIRecord*> out;
  // A text drawn as "<b>OK</b>" is found by that spelling and by "OK"; an empty kind matches any
  // kind.
  for (const GUIRecord& r : st().records)
    if ((r.text == text || r.plainText == text) && (kind.empty() || r.kind == kind)) out.push_back(&r);
  return out;
}

const GUIRecord* GUIRecorder::find(std::string_view text, std::string_view kind) {
  auto all = findAll(text, kind);
  return all.empty() ? nullptr : all.back();
}

Vector2 GUIRecorder::touchPoint(const GUIRecord& r) {
  const Vector2 c = r.visible.center();
  // GUI y runs down and touch y runs up: on a screen 1000 high, a centre at y 200 is touched at y
  // 800.
  return {c.x, gui::context().screenHeight - c.y};
}

void GUIRecorder::beginRepaint() { st().records.clear(); }

const std::vector<GUIUnbalancedPass>& GUIRecorder::unbalancedPasses() { return st().unbalanced; }

size_t GUIRecorder::unbalancedCount() { return st().unbalancedCount; }

void GUIRecorder::clearUnbalanced() {
  st().unbalanced.clear();
  st().unbalancedCount = 0;
  // Forgetting the warned keys lets the same callback and counts print again.
  st().warned.clear();
}

void GUIRecorder::setWarnOnStderr(bool on) { st().warn = on; }

void GUIRecorder::reportUnbalanced(GUIUnbalancedPass p) {
  State& s = st();
  ++s.unbalancedCount;
  // The key is stored only while warnings are on, so a pass first met with them off can still be
  // reported later.
  if (s.warn && s.warned.emplace(p.callback, p.openGroups, p.openScrollViews).second) {
    std::fprintf(stderr,
                 "warning: GUI callback \"%s\" left %d group(s) and %d scroll view(s) open (%s event, frame "
                 "%lld); closed them\n",
                 p.callback.c_str(), p.openGroups, p.openScrollViews, p.event.c_str(), static_cast<long long>(p.frame));
  }
  // This comes last because it moves p away; past the limit only the count grows.
  if (s.unbalanced.size() < kMaxUnbalancedKept) s.unbalanced.push_back(std::move(p));
}

void GUIRecorder::add(GUIRecord r) {
  if (!st().enabled) return;
  if (r.plainText.empty() && !r.text.empty()) {
    for (const gui::TextRun& run : gui::parseRichText(r.text, true)) r.plainText += run.text;
  }
  st().records.push_back(std::move(r));
}

}  // namespace plat
