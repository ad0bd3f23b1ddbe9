/*
 * Reads a text script of timed commands and plays it back frame by frame. parseScript checks each
 * line fully and sorts the commands by frame, so the player can rely on argument counts and
 * formats. ScriptPlayer::run first does the due steps of gestures already started, then performs
 * the commands that have come due. Gestures, keys and text go to Input's inject functions, and
 * other commands go to handlers registered by name. Longer gestures leave their later steps in
 * pending_, so run has to be called with rising frame numbers.
 */
#include "platform/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/codec/numtext.h"
#include "platform/device/text_file.h"
#include "platform/engine/math.h"
#include "platform/input/input.h"

namespace plat {

namespace {

constexpr int kFramesPerSecond = 30;

struct CommandShape {
  const char* name;
  int minArgs, maxArgs;  // -1: the rest of the line as one argument
  const char* usage;
};

// A command listed here will parse, but perform passes it to a handler unless it has a branch of
// its own there. Rules beyond the argument count belong in checkArgs.
const CommandShape kShapes[] = {
    {"tap", 2, 2, "tap X Y"},
    {"hold", 3, 3, "hold X Y SECONDS"},
    {"drag", 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]"},
    {"pinch", 4, 5, "pinch X Y D1 D2 [SECONDS]"},
    {"down", 3, 3, "down FINGER X Y"},
    {"move", 3, 3, "move FINGER X Y"},
    {"up", 3, 3, "up FINGER X Y"},
    {"key", 1, 1, "key NAME"},
    {"keydown", 1, 1, "keydown NAME"},
    {"keyup", 1, 1, "keyup NAME"},
    {"text", -1, -1, "text WORDS..."},
    {"answer", -1, -1, "answer LABEL [| TEXT1 [| TEXT2]]"},
    {"gps", 2, 3, "gps LAT LON [ACCURACY]"},
    {"reach", 1, 1, "reach none|mobile|lan"},
    {"pause", 0, 0, "pause"},
    {"resume", 0, 0, "resume"},
    {"screenshot", 1, 1, "screenshot NAME"},
    {"select", -1, -1, "select POINT NAME"},
    {"drive", 0, 0, "drive"},
    {"quit", 0, 0, "quit"},
};

const CommandShape* findShape(const std::string& name) {
  for (const CommandShape& s : kShapes)
    if (name == s.name) return &s;
  return nullptr;
}

// Leaves `out` untouched on failure, which arg() uses to keep its fallback. Infinity and NaN are
// refused.
bool number(const std::string& s, double& out) {
  std::optional<double> v = codec::parseDouble(s);
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

// The whole string must be used up, so "12x" fails, as does a number too large for 64 bits.
bool integer(const std::string& s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string trim(const std::string& s) {
  // The carriage return is included so that files with Windows line ends parse the same.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Strips one outer pair, which lets an argument keep spaces at its ends; a lone quote stays.
std::string unquote(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

// Which arguments must be numbers, and which finger ids / names must be valid.
bool checkArgs(const ScriptCommand& c, std::string& why) {
  // Indexes args unchecked: the caller has already compared their number with the command's shape.
  auto num = [&](size_t i) {
    double d;
    if (number(c.args[i], d)) return true;
    why = "\"" + c.args[i] + "\" is not a number";
    return false;
  };
  const std::string& n = c.name;
  if (n == "tap" || n == "hold" || n == "drag" || n == "pinch" || n == "gps") {
    for (size_t i = 0; i < c.args.size(); ++i)
      if (!num(i)) return false;
    if (n == "gps") {
      double la = 0, lo = 0;
      number(c.args[0], la);
      number(c.args[1], lo);
      if (std::abs(la) > 90 || std::abs(lo) > 180) {
        why = "position out of range";
        return false;
      }
    }
    double sec;
    // Only hold refuses a negative time; for drag and pinch it turns into the shortest gesture,
    // one step.
    if (n == "hold" && number(c.args[2], sec) && sec < 0) {
      why = "a negative duration";
      return false;
    }
    return true;
  }
  if (n == "down" || n == "move" || n == "up") {
    int64_t f;
    // The narrow range also lets perform use std::stoi without a failure.
    if (!integer(c.args[0], f) || f < 0 || f > 9) {
      why = "finger must be 0 to 9";
      return false;
    }
    return num(1) && num(2);
  }
  if (n == "key" || n == "keydown" || n == "keyup") {
    if (keyCodeFromName(c.args[0]) == KeyCode::None) {
      why = "unknown key \"" + c.args[0] + "\"";
      return false;
    }
    return true;
  }
  if (n == "reach" && c.args[0] != "none" && c.args[0] != "mobile" && c.args[0] != "lan") {
    why = "reach takes none, mobile or lan";
    return false;
  }
  // Commands taking the rest of the line always have one argument, but it may be empty, so this
  // has to be tested.
  if (n == "select" && c.args[0].empty()) {
    why = n + " needs the name of a point";
    return false;
  }
  if (n == "answer" && c.args[0].empty()) {
    why = "answer needs a button label";
    return false;
  }
  if (n == "screenshot" && c.args[0].find('/') != std::string::npos) {
    why = "a screenshot name cannot contain \"/\"";
    return false;
  }
  return true;
}

// Seconds as frames: 0 for none or fewer, and kLastScriptFrame + 1 for any time past
// the last frame.
int64_t secondsToFrames(double s) {
  // At 30 frames a second, 2.5 s gives 75. The comparisons are negated so that NaN also ends as 0,
  // and the limit is tested before rounding so the conversion to an integer stays in range.
  const double f = s * kFramesPerSecond;
  if (!(f > 0)) return 0;
  if (!(f <= static_cast<double>(kLastScriptFrame))) return kLastScriptFrame + 1;
  return static_cast<int64_t>(std::llround(f));
}

double arg(const ScriptCommand& c, size_t i, double fallback) {
  double d = fallback;
  if (i < c.args.size()) number(c.args[i], d);
  return d;
}

}  // namespace

// Stops at the first bad line: `error` then names file and line, and `out` holds no commands, so
// half a script is never played.
bool parseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error) {
  out = Script{};
  out.fileName = fileName;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  int64_t prev = 0;
  auto fail = [&](const std::string& what) {
    error = fileName + ":" + std::to_string(lineNo) + ": " + what;
    out.commands.clear();
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find_first_of(" \t");
    std::string when = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp));
    // A plus counts from the previous command in the file. After a command at frame 100, "+1.5s"
    // means 100 + 45 = 145, and a "+5" after that means 150.
    bool relative = !when.empty() && when[0] == '+';
    std::string t = relative ? when.substr(1) : when;
    int64_t frame;
    if (!t.empty() && t.back() == 's') {
      double s;
      if (!number(t.substr(0, t.size() - 1), s) || s < 0) return fail("bad time \"" + when + "\"");
      frame = secondsToFrames(s);
    } else if (!integer(t, frame) || frame < 0) {
      return fail("bad time \"" + when + "\" (a frame number, +N, or seconds like 2.5s)");
    }
    // Both at most kLastScriptFrame + 1 here, so the sum cannot overflow.
    if (frame <= kLastScriptFrame + 1 && relative) frame += prev;
    if (frame > kLastScriptFrame)
      return fail("time \"" + when + "\" is past the last frame " + std::to_string(kLastScriptFrame));
    // The previous line's frame, not the latest so far: a relative time after a line that goes
    // back in time counts from that earlier frame.
    prev = frame;

    ScriptCommand c;
    c.frame = frame;
    c.line = lineNo;
    size_t sp2 = rest.find_first_of(" \t");
    c.name = rest.substr(0, sp2);
    std::string args = sp2 == std::string::npos ? "" : trim(rest.substr(sp2));
    if (c.name.empty()) return fail("a time without a command");
    const CommandShape* shape = findShape(c.name);
    if (!shape) return fail("unknown command \"" + c.name + "\"");
    if (shape->minArgs < 0) {
      // Inner spaces are kept as written, and a missing argument becomes an empty string.
      c.args.push_back(unquote(args));
    } else {
      std::istringstream a(args);
      std::string w;
      while (a >> w) c.args.push_back(w);
      int n = static_cast<int>(c.args.size());
      if (n < shape->minArgs || n > shape->maxArgs) return fail(std::string("usage: ") + shape->usage);
    }
    std::string why;
    if (!checkArgs(c, why)) return fail(c.name + ": " + why);
    out.commands.push_back(std::move(c));
  }
  // run walks the commands with a single index and so needs them ascending. The sort is stable, so
  // commands of the same frame keep their order in the file.
  std::stable_sort(out.commands.begin(), out.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return true;
}

bool readScriptFile(const std::string& path, Script& out, std::string& error) {
  std::string text;
  return readTextFile(path, text, error) && parseScript(text, path, out, error);
}

ScriptPlayer::ScriptPlayer(Script script) : script_(std::move(script)) {}

void ScriptPlayer::setHandler(const std::string& command, Handler h) { handlers_[command] = std::move(h); }

// Scripts measure y from the top, Input from the bottom: at height 800, y 100 becomes 700. The
// height is asked at each call, so a changed screen size counts from the next command on.
float ScriptPlayer::flipY(float y) const {
  int h = screenHeight_ ? screenHeight_() : 0;
  return static_cast<float>(h) - y;
}

void ScriptPlayer::later(int64_t frame, std::function<void()> fn) {
  pending_.push_back({frame, frame, [fn = std::move(fn)](int64_t) { fn(); }});
}

// Both ends are included, and `fn` gets the frame it is run for.
void ScriptPlayer::everyFrame(int64_t first, int64_t last, std::function<void(int64_t)> fn) {
  pending_.push_back({first, last, std::move(fn)});
}

void ScriptPlayer::run(int64_t frame) {
  // Steps of earlier commands first (a drag's moves), in the order they were made;
  // an entry of several frames keeps its place until its last step ran.
  struct Due {
    int64_t from, to;
    std::function<void(int64_t)> fn;
  };
  // Collected before any step runs, so a step that adds to pending_ cannot upset the loop over it.
  std::vector<Due> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame > frame) {
      ++it;
      continue;
    }
    // Example: a drag with steps 11 to 25 last ran at 12 and run(20) follows. Step 20 is run, 13
    // to 19 are dropped, and the entry waits for 21.
    const int64_t to = std::min(it->last, frame);
    // The last step hands over its function, as the entry is erased; earlier ones copy it because
    // it is needed again.
    if (to == it->last) {
      due.push_back({it->frame, to, std::move(it->fn)});
      it = pending_.erase(it);
    } else {
      due.push_back({it->frame, to, it->fn});
      it->frame = to + 1;
      ++it;
    }
  }
  // A frame that comes late (the caller skipped frames) runs only the step of its
  // own frame: a step places the fingers where the gesture is at that frame, so the
  // skipped ones would only be overwritten, and catching up on each of them made a
  // jump into a long gesture as many moves as it had frames.
  for (Due& d : due) d.fn(d.to);
  // Coming after the due steps, a new press is queued behind the lift of a gesture that ends in
  // the same frame. A late command starts at the present frame, not at its written one.
  while (next_ < script_.commands.size() && script_.commands[next_].frame <= frame)
    perform(script_.commands[next_++], frame);
}

void ScriptPlayer::perform(const ScriptCommand& c, int64_t frame) {
  const std::string& n = c.name;
  auto pt = [&](size_t i) { return Vector2{static_cast<float>(arg(c, i, 0)), flipY(static_cast<float>(arg(c, i + 1, 0)))}; };
  if (n == "tap" || n == "hold") {
    Vector2 p = pt(0);
    // The lift comes at least one frame after the press, even for a hold of 0 seconds.
    int64_t up = n == "tap" ? 2 : std::max<int64_t>(1, secondsToFrames(arg(c, 2, 0)));
    Input::injectFingerDown(0, p);
    later(frame + up, [p] { Input::injectFingerUp(0, p); });
  } else if (n == "drag") {
    Vector2 a = pt(0), b = pt(2);
    // Without a time a drag takes 0.5 s, 15 steps. Begun at frame 100, it moves in frames 101 to
    // 115, reaching the end point exactly in the last, and lifts at 116.
    int64_t steps = std::max<int64_t>(1, secondsToFrames(arg(c, 4, 0.5)));
    Input::injectFingerDown(0, a);
    everyFrame(frame + 1, frame + steps, [a, b, frame, steps](int64_t at) {
      float k = static_cast<float>(at - frame) / static_cast<float>(steps);
      Input::injectFingerMove(0, Vector2{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
    });
    later(frame + steps + 1, [b] { Input::injectFingerUp(0, b); });
  } else if (n == "pinch") {
    Vector2 m = pt(0);
    float d1 = static_cast<float>(arg(c, 2, 0)), d2 = static_cast<float>(arg(c, 3, 0));
    int64_t steps = std::max<int64_t>(1, secondsToFrames(arg(c, 4, 0.5)));
    // `d` is the full distance between the fingers, so each stands half of it from the middle:
    // finger 0 to the left, finger 1 to the right.
    auto at = [m](float d, int finger) { return Vector2{m.x + (finger == 0 ? -d : d) / 2, m.y}; };
    Input::injectFingerDown(0, at(d1, 0));
    Input::injectFingerDown(1, at(d1, 1));
    everyFrame(frame + 1, frame + steps, [at, d1, d2, frame, steps](int64_t when) {
      float d = d1 + (d2 - d1) * static_cast<float>(when - frame) / static_cast<float>(steps);
      Input::injectFingerMove(0, at(d, 0));
      Input::injectFingerMove(1, at(d, 1));
    });
    later(frame + steps + 1, [at, d2] {
      Input::injectFingerUp(0, at(d2, 0));
      Input::injectFingerUp(1, at(d2, 1));
    });
  } else if (n == "down" || n == "move" || n == "up") {
    int finger = std::stoi(c.args[0]);
    Vector2 p = pt(1);
    if (n == "down") Input::injectFingerDown(finger, p);
    if (n == "move") Input::injectFingerMove(finger, p);
    if (n == "up") Input::injectFingerUp(finger, p);
  } else if (n == "key") {
    KeyCode k = keyCodeFromName(c.args[0]);
    Input::injectKeyDown(k);
    // Lifting one frame later lets getKey read true for a frame; both in one frame would leave the
    // key already up.
    later(frame + 1, [k] { Input::injectKeyUp(k); });
  } else if (n == "keydown") {
    Input::injectKeyDown(keyCodeFromName(c.args[0]));
  } else if (n == "keyup") {
    Input::injectKeyUp(keyCodeFromName(c.args[0]));
  } else if (n == "text") {
    Input::injectText(c.args[0]);
  } else {
    // A missing or empty handler gives a warning and the script goes on, so one script can serve
    // runs that support different commands.
    auto it = handlers_.find(n);
    if (it != handlers_.end() && it->second)
      it->second(c);
    else
      std::fprintf(stderr, "warning: %s:%d: \"%s\" is not available in this run\n", script_.fileName.c_str(),
                   c.line, n.c_str());
  }
}

}  // namespace plat
