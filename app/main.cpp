// tarvolen: the guide as a desktop program (a phone-sized window) or headless.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/route_script.h"
#include "app/scenes.h"
#include "app/setup.h"
#include "platform/desktop/desktop_backend.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/device/gpx.h"
#include "platform/device/location.h"
#include "platform/device/prefs.h"
#include "platform/device/reachability.h"
#include "platform/device/screen.h"
#include "platform/device/settings.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/runner.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/gui/install.h"
#include "platform/gui/recorder.h"
#include "platform/input/script.h"
#include "platform/native/banner_overlay.h"
#include "platform/native/dialogs.h"
#include "platform/native/native.h"
#include "platform/render/frame.h"

namespace {

namespace fs = std::filesystem;

// Returns 1 so that main() can print and leave in one statement. Usage errors return 2 instead,
// which lets a calling script tell a bad command line from a failed start.
int fail(const std::string& message) {
  std::fprintf(stderr, "tarvolen: %s\n", message.c_str());
  return 1;
}

// The script commands that reach beyond touches and keys.
void connectScript(plat::ScriptPlayer& player, const Options& o, std::vector<std::string>& screenshots) {
  using plat::ScriptCommand;
  // A function is handed over rather than a number, so the height can be asked for at the time it
  // is needed.
  player.setScreenHeight([] { return plat::Screen::height(); });
  connectRouteScript(player);
  // The third argument is optional: with two arguments acc is 5.0, with a third of 20 it is 20.
  player.setHandler("gps", [](const ScriptCommand& c) {
    float acc = c.args.size() > 2 ? std::stof(c.args[2]) : 5.0f;
    plat::Location::injectFix(std::stod(c.args[0]), std::stod(c.args[1]), acc);
  });
  // A word that parseReachability() does not accept leaves the reachability as it was, without a
  // warning.
  player.setHandler("reach", [](const ScriptCommand& c) {
    plat::Reachability r;
    if (plat::parseReachability(c.args[0], r)) plat::setInternetReachability(r);
  });
  player.setHandler("pause", [](const ScriptCommand&) { plat::FrameLoop::pause(true); });
  player.setHandler("resume", [](const ScriptCommand&) { plat::FrameLoop::pause(false); });
  player.setHandler("quit", [](const ScriptCommand&) { plat::Application::quit(); });
  // Only notes the name; the picture is written by run.afterFrame in main(), once the frame is
  // finished. The vector is captured by reference and must exist as long as commands can run,
  // while the folder and the script name are held by value.
  player.setHandler("screenshot", [&screenshots, dir = o.screenshotDir, file = player.script().fileName](
                                      const ScriptCommand& c) {
    if (dir.empty()) {
      std::fprintf(stderr, "warning: %s:%d: screenshot without --screenshot-dir\n", file.c_str(), c.line);
      return;
    }
    screenshots.push_back(c.args[0]);
  });
  // A lone label presses that button. With texts after it, the front dialog's button is answered
  // and up to two texts are passed along. For "Send | Ann | hello" the split gives "Send ", " Ann
  // " and " hello", which the trimming turns into "Send", "Ann" and "hello".
  player.setHandler("answer", [file = player.script().fileName](const ScriptCommand& c) {
    auto& dialogs = plat::native::Dialogs::instance();
    // "LABEL | TEXT1 | TEXT2"
    std::vector<std::string> parts;
    std::string rest = c.args[0];
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
      parts.push_back(rest.substr(0, bar));
    parts.push_back(rest);
    for (auto& p : parts) {
      // A part that is empty or holds only spaces has no first non-space character and becomes an
      // empty text; it keeps its place, so "Send | | hello" still passes "hello" as the second
      // text.
      size_t b = p.find_first_not_of(' '), e = p.find_last_not_of(' ');
      p = b == std::string::npos ? "" : p.substr(b, e - b + 1);
    }
    bool ok = false;
    if (parts.size() == 1) {
      ok = dialogs.answerFrontByLabel(parts[0]);
    } else if (const plat::native::OpenDialog* d = dialogs.front()) {
      using plat::native::DialogButton;
      // Positive is what remains when the label is neither of the other two, so it does not prove
      // a match. The test below compares the label with all three before anything is answered.
      DialogButton b = parts[0] == d->desc.negative  ? DialogButton::Negative
                       : parts[0] == d->desc.neutral ? DialogButton::Neutral
                                                     : DialogButton::Positive;
      if (parts[0] == d->desc.positive || parts[0] == d->desc.negative || parts[0] == d->desc.neutral)
        ok = dialogs.answerFront(b, parts[1], parts.size() > 2 ? parts[2] : "");
    }
    // Reached both when no dialog is open and when the label fits no button. The script goes on
    // after the warning.
    if (!ok)
      std::fprintf(stderr, "warning: %s:%d: no open dialog has a button \"%s\"\n", file.c_str(), c.line,
                   parts[0].c_str());
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "tarvolen: %s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (o.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  // This path ends before loadSettings(), which registers the same groups, so they are registered
  // once in either case. No settings file is read here, and the values listed are therefore the
  // defaults.
  if (o.helpSettings) {
    registerGuideSettings(plat::Settings::groups(), GuideSettings::get());
    std::fputs(plat::Settings::describe().c_str(), stdout);
    return 0;
  }

  // The settings, the script and the GPX track are read before any folder is made or backend
  // created, so a bad input file ends the run with nothing set up.
  if (!loadSettings(o, error)) return fail(error);
  const plat::Settings& settings = plat::Settings::get();

  std::unique_ptr<plat::ScriptPlayer> player;
  if (!o.script.empty()) {
    plat::Script script;
    if (!plat::readScriptFile(o.script, script, error)) return fail(error);
    player = std::make_unique<plat::ScriptPlayer>(std::move(script));
  }
  plat::GpxTrack track;
  if (!o.gps.empty() && !plat::readGpxFile(o.gps, track, error)) return fail(error);
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    fs::create_directories(o.screenshotDir, ec);
    if (ec || !fs::is_directory(o.screenshotDir)) return fail("cannot create the folder " + o.screenshotDir);
  }

  std::string dataDir = o.dataDir.empty() ? plat::Application::defaultDataPath() : o.dataDir;
  {
    std::error_code ec;
    // An existing folder is no error for create_directories(); the is_directory() test also
    // catches a path that turns out to be something else.
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) return fail("cannot create the data folder " + dataDir);
  }
  // The app builds file URLs from the folder: it must be absolute.
  {
    std::error_code ec;
    fs::path absolute = fs::absolute(dataDir, ec);
    // Normalising keeps a trailing slash, so "data/" under /home/u becomes "/home/u/data/" and the
    // loop below cuts it to "/home/u/data". The size test keeps the root folder "/" from becoming
    // empty.
    if (!ec) dataDir = absolute.lexically_normal().string();
    while (dataDir.size() > 1 && dataDir.back() == '/') dataDir.pop_back();
  }
  setUpDataFolder(dataDir);
  plat::Application::setHeadless(o.headless);
  plat::Screen::applyProfile(*plat::Screen::findProfile(o.profile));
  applySettings(settings, GuideSettings::get(), o, o.gps.empty() ? nullptr : &track);

  // Ctrl+C and SIGTERM end the run through the app's quit step.
  plat::quitOnStopSignals();
  std::unique_ptr<plat::Backend> backend;
  if (o.headless) {
    backend = std::make_unique<plat::HeadlessBackend>(o.paced);
  } else {
    backend = plat::createDesktopBackend("Tarvolen", error);
    if (!backend) return fail(error);
  }

  // Shared by the script's screenshot command, which adds names, and run.afterFrame, which empties
  // it. Both hold references to this local, which stays valid because runFrameLoop() returns
  // before main() does.
  std::vector<std::string> screenshots;
  if (player) {
    connectScript(*player, o, screenshots);
    // The commands due are played by frame number and before the frame's input is handled, so a
    // touch from the script counts in the same frame. The hook refers to the local player, which
    // must outlive the loop.
    plat::FrameLoop::addHook(plat::FrameLoop::Hook::BeforeInput,
                             [&player] { player->run(plat::Time::frameCount()); });
  }
  plat::native::installNativeFrameHook();
  plat::installDeviceFrameHook();
  // The simulated advert network's banners are drawn above the app's screens, under
  // the native dialogs (overlays draw in the order they were added).
  plat::native::installBannerOverlay();
  if (!plat::installRenderAndGui(&error)) return fail(error);

  registerScenes();
  plat::Scenes::load("intro");

  // Each screenshot NAME.png comes with NAME.gui.tsv, the GUI's records of that frame
  // (what was drawn where), so that tests can find what a picture shows.
  if (!o.screenshotDir.empty()) plat::GUIRecorder::setEnabled(true);
  plat::RunConfig run;
  run.frames = o.frames;
  // Without --screenshot-dir the list stays empty, because the command only warns, and this
  // returns at once.
  run.afterFrame = [&screenshots, &o] {
    if (screenshots.empty()) return;
    plat::FrameImage img;
    if (plat::frameHooks().image) img = plat::frameHooks().image();
    // One image serves all names asked for in the same frame. The list is cleared afterwards
    // whatever happened, so a picture that could not be saved is reported once and not tried again
    // in the next frame.
    for (const std::string& name : screenshots) {
      std::string err;
      const std::string base = o.screenshotDir + "/" + name;
      if (!img.valid()) {
        std::fprintf(stderr, "warning: no frame to save as %s.png (nothing is drawn yet)\n", name.c_str());
        continue;
      }
      if (!plat::render::writePng(img, base + ".png", &err)) std::fprintf(stderr, "warning: %s\n", err.c_str());
      if (std::FILE* f = std::fopen((base + ".gui.tsv").c_str(), "wb")) {
        const std::string table = plat::GUIRecorder::table(plat::GUIRecorder::records());
        const bool ok = std::fwrite(table.data(), 1, table.size(), f) == table.size();
        // fclose() stands first so that the file is closed even after a short write. Its result
        // counts too, since buffered data may fail to reach the disk only then.
        if (std::fclose(f) != 0 || !ok) std::fprintf(stderr, "warning: cannot write %s.gui.tsv\n", base.c_str());
      } else {
        std::fprintf(stderr, "warning: cannot write %s.gui.tsv\n", base.c_str());
      }
    }
    screenshots.clear();
  };
  plat::runFrameLoop(*backend, run);
  return 0;
}
