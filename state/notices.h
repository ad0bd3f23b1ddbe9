// Notices for the user about input the program turned away or repaired (a picture
// refused, the preferences read from their last good copy): posted by any floor,
// told in a toast by the main screen's frame step once the toasts allow it. A text
// is told once per visit of the main scene; what was posted before the main scene
// opened (in the start scene's loading) is told when it does.
#pragma once

#include <string>

namespace notices {

// Queues `text` unless it is queued or was told in this visit already.
void post(const std::string& text);
// The oldest text not told yet, marked told; empty when there is none.
std::string take();
// A new visit of the main scene: texts told may be told again. Texts not told yet stay.
void newVisit();
// Forgets everything (tests).
void reset();

}  // namespace notices
