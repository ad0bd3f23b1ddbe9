#include "platform/gui/recorder.h"

#include <cstdio>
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
State& st() {
  static State s;
  return s;
}
}  // namespace

void GUIRecorder::setEnabled(bool on) {
  st().enabled = on;
  if (!on) st().records.clear();
}

bool GUIRecorder::enabled() { return st().enabled; }

const std::vector<GUIRecord>& GUIRecorder::records() { return st().records; }

std::vector<const GUIRecord*> GUIRecorder::findAll(std::string_view text, std::string_view kind) {
  std::vector<const GUIRecord*> out;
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
  return {c.x, gui::context().screenHeight - c.y};
}

void GUIRecorder::beginRepaint() { st().records.clear(); }

const std::vector<GUIUnbalancedPass>& GUIRecorder::unbalancedPasses() { return st().unbalanced; }

size_t GUIRecorder::unbalancedCount() { return st().unbalancedCount; }

void GUIRecorder::clearUnbalanced() {
  st().unbalanced.clear();
  st().unbalancedCount = 0;
  st().warned.clear();
}

void GUIRecorder::setWarnOnStderr(bool on) { st().warn = on; }

void GUIRecorder::reportUnbalanced(GUIUnbalancedPass p) {
  State& s = st();
  ++s.unbalancedCount;
  if (s.warn && s.warned.emplace(p.callback, p.openGroups, p.openScrollViews).second) {
    std::fprintf(stderr,
                 "warning: GUI callback \"%s\" left %d group(s) and %d scroll view(s) open (%s event, frame "
                 "%lld); closed them\n",
                 p.callback.c_str(), p.openGroups, p.openScrollViews, p.event.c_str(), static_cast<long long>(p.frame));
  }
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
