// The start scene "intro" as the program runs it: the start-scene controller first,
// the dialog answer mailbox's listener, then the start screen `gui1` with what the
// scene supplies it (pictures, the missing-data dialog's texts per language).
#pragma once

#include <array>
#include <string>

namespace startscreen {

// Registers the scene "intro" with the engine.
void registerScene();
// What the scene's builder does.
void build();

// The missing-data dialog's texts by language index (Greek, English, Russian,
// French); "/n" in the message stands for a line break.
struct MissingDataTexts {
  std::array<std::string, 4> title, message, yes, no;
};
const MissingDataTexts& missingDataTexts();

}  // namespace startscreen
