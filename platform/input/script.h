// Scripted input for headless (and desktop) runs: a plain text file of timed commands.
//
// One command per line; blank lines and lines starting with "#" are skipped:
//
//   TIME COMMAND ARGUMENTS...
//
// TIME is a frame number (frames count from 0), "+N" for N frames after the previous
// command's time, or seconds of the frame clock written with an "s" ("2.5s", "+0.5s",
// converted to frames at 30 per second). Coordinates are screen pixels from the
// TOP-LEFT corner, as in screenshots.
//
//   tap X Y                    finger down, up 2 frames later
//   hold X Y SECONDS           finger down, up after SECONDS (a long press)
//   drag X1 Y1 X2 Y2 [SECONDS] finger down at 1, moves evenly to 2 (default 0.5 s), up
//   pinch X Y D1 D2 [SECONDS]  two fingers about X Y, horizontally D1 apart, move to
//                              D2 apart (default 0.5 s), then lift
//   down F X Y | move F X Y | up F X Y   finger F (0-9) raw
//   key NAME                   key down, up 1 frame later (back, menu, home, escape,
//                              return, backspace, a-z, 0-9, f1-f12, left, ...)
//   keydown NAME | keyup NAME
//   text WORDS...              types the rest of the line
//   answer LABEL...            presses the button labelled LABEL in the front native
//                              dialog; "answer LABEL | TEXT1 [| TEXT2]" confirms a
//                              prompt with these texts
//   gps LAT LON [ACCURACY]     the location service's position from now on
//   reach none|mobile|lan      network reachability
//   pause | resume             the app goes to the background / comes back
//   screenshot NAME            writes the frame to NAME.png in --screenshot-dir
//   quit                       the app quits (as when the user leaves it)
//   select POINT NAME          the point of that name is tapped on the map (its label
//                              opens), wherever it is on the screen
//   drive                      the selected point's drive-me action (a route to it,
//                              with the route type chosen last)
//
// A malformed line is an error of the form "FILE:LINE: what is wrong"; so is a time
// past kLastScriptFrame. A duration longer than that ends after the last frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

// The latest frame a script can name (2^53, some nine million years): times and
// durations up to it add up without overflow.
inline constexpr int64_t kLastScriptFrame = int64_t(1) << 53;

struct ScriptCommand {
  int64_t frame = 0;
  int line = 0;
  std::string name;
  std::vector<std::string> args;  // "text" and "answer": one argument, the rest of the line
};

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;  // in frame order (stable for equal frames)
  int64_t lastFrame() const { return commands.empty() ? 0 : commands.back().frame; }
};

bool parseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error);
bool readScriptFile(const std::string& path, Script& out, std::string& error);

// Plays a script on the frame loop: run() once per frame before the input snapshot
// (the frame loop's "before input" hook) performs the commands due in this frame.
// Touches and keys go to Input; the other commands go to handlers the program sets
// (a command without a handler prints a warning and is skipped).
class ScriptPlayer {
 public:
  using Handler = std::function<void(const ScriptCommand&)>;
  explicit ScriptPlayer(Script script);
  void setHandler(const std::string& command, Handler h);
  // Screen height in pixels, for the flip of y (top-left to bottom-left).
  void setScreenHeight(std::function<int()> h) { screenHeight_ = std::move(h); }
  void run(int64_t frame);
  bool finished() const { return next_ >= script_.commands.size() && pending_.empty(); }
  const Script& script() const { return script_; }

 private:
  // Steps of earlier commands: one step a frame for the frames [frame, last] (a
  // single step when they are equal), each called with its frame; a run() for a
  // later frame calls the step of that frame alone. A drag of any length is one
  // entry, not one per frame.
  struct Pending {
    int64_t frame;
    int64_t last;
    std::function<void(int64_t)> fn;
  };
  void perform(const ScriptCommand& c, int64_t frame);
  void later(int64_t frame, std::function<void()> fn);
  void everyFrame(int64_t first, int64_t last, std::function<void(int64_t)> fn);
  float flipY(float y) const;

  Script script_;
  size_t next_ = 0;
  std::vector<Pending> pending_;
  std::map<std::string, Handler> handlers_;
  std::function<int()> screenHeight_;
};

}  // namespace plat
