/*
 * Moves texts from a waiting list to a told list; a text found in either is not queued again.
 */
#include "state/notices.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace notices {

namespace {

struct Queue {
  std::deque<std::string> pending;
  std::vector<std::string> told;
};

// Built on first call, so posting works even during static initialisation.
Queue& queue() {
  static Queue q;
  return q;
}

bool holds(const auto& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

void post(const std::string& text) {
  Queue& q = queue();
  if (text.empty() || holds(q.pending, text) || holds(q.told, text)) return;
  q.pending.push_back(text);
}

std::string take() {
  Queue& q = queue();
  if (q.pending.empty()) return "";
  // Moved out first, because pop_front destroys the front element.
  std::string text = std::move(q.pending.front());
  q.pending.pop_front();
  q.told.push_back(text);
  return text;
}

void newVisit() { queue().told.clear(); }

void reset() { queue() = {}; }

}  // namespace notices
