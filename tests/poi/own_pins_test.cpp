// ctest-label: panels
// Own pins: the file (ids, the "^" round trip, cleaned names and descriptions,
// removal, descriptions, a rewrite killed half-way), finishing a pin from the prompt
// answers, the pop-up's buttons and where it stands, the ray casts under the press
// and the tile position of a hit, and the back chain's move of an edited pin.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../platform/gui/gui_fixture.h"
#include "mainscreen/ma.h"
#include "platform/device/prefs.h"
#include "platform/device/screen.h"
#include "platform/native/dialogs.h"
#include "platform/physics/collider.h"
#include "platform/render/layers.h"
#include "poi/own_pins.h"
#include "screens/mailbox.h"
#include "state/data_files.h"
#include "state/lang.h"
#include "state/mg_fields.h"
#include "state/mh_fields.h"
#include "support/marker_rig.h"
#include "support/scratch_dir.h"
#include "tilemap/map_input.h"
#include "tilemap/tile.h"

namespace {

using NDL = NativeDialogListener;

std::string readAll(const std::string& path) { return tvtest::ScratchDir::read(path); }

// Splits at newlines and drops them. A final newline adds no empty entry, so "a\n" gives one line
// and an empty text gives none; an empty line in the middle stays as an empty string.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  for (size_t a = 0; a < text.size();) {
    const size_t b = text.find('\n', a);
    out.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return out;
}

// The own-pins folder in a scratch folder.
class PinFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path needs its closing slash, because the file name "custom" is appended to it directly.
    // The preferences are opened in the same scratch folder before deleteAll, so the wipe touches
    // only this test's store.
    introDataFiles::customPath = dir_.str() + "/";
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::Prefs::deleteAll();
  }
  void TearDown() override { introDataFiles::customPath.clear(); }
  std::string file() const { return dir_.file("custom"); }
  // Writes the bytes exactly as given, so a test can leave out the last newline or put in CRLF
  // ends and lines that do not parse.
  void write(const std::string& bytes) const { dir_.write("custom", bytes); }
  tvtest::ScratchDir dir_{"pins"};
};

// A stored line is id|name|description|longitude|latitude. The bar separates fields and the
// newline separates pins, so neither may survive inside a text: a bar becomes "/", and a line
// break in a description becomes "^". CRLF counts as one break: "two\r\nthree\rfour" is stored as
// "two^three^four".
TEST_F(PinFile, LinesAreWrittenCleanAndReadBack) {
  const struct {
    const char* name;
    std::string pinName, description;
    std::string line;      // as stored
    // Differs from the description given where cleaning loses something: "^" turns back into a
    // newline, but a bar that became "/" stays "/", and CR or CRLF comes back as a plain newline.
    std::string readBack;  // getEntryDescription
  } cases[] = {
      {"two lines", "Cove", "a\nb", "7|Cove|a^b|7.42|43.74", "a\nb"},
      {"bar in the name", "Rock|Pool", "x", "7|Rock/Pool|x|7.42|43.74", "x"},
      {"name keeps its first line", "Top\nrest", "", "7|Top||7.42|43.74", ""},
      {"CR in the name", "A\rB", "", "7|A B||7.42|43.74", ""},
      {"bar and CR in the description", "P", "one|two\r\nthree\rfour", "7|P|one/two^three^four|7.42|43.74",
       "one/two\nthree\nfour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no file, so addEntry must also create it.
    std::filesystem::remove(file());
    mg::addEntry(7, c.pinName, c.description, 7.42f, 43.74f);
    EXPECT_EQ(readAll(file()), c.line + "\n");
    EXPECT_EQ(mg::getEntryDescription(7), c.readBack);
    // The expected line itself must parse, also with an empty description, where two bars stand
    // side by side.
    const auto parsed = mg::parsePinLine(c.line);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->id, 7);
  }
}

TEST_F(PinFile, AddingAgainMovesTheLineLastAndAMissingEndIsMended) {
  // Id 2 sits in the middle and the last line has no newline. Appending without mending that end
  // would run two pins together as "3|c||5|62|b|new|3|4"; the old line of id 2 must go, or the
  // file would hold the id twice.
  write("1|a||1|2\n2|b||3|4\n3|c||5|6");
  mg::addEntry(2, "b", "new", 3, 4);
  EXPECT_EQ(readAll(file()), "1|a||1|2\n3|c||5|6\n2|b|new|3|4\n");
}

TEST_F(PinFile, RemovalKeepsEveryOtherLineByteForByte) {
  const struct {
    const char* name;
    // No value and an empty string are different cases: without a file, removal must not create
    // one, while removing the only pin leaves an empty file behind.
    std::optional<std::string> before;  // none: no file
    int id;
    std::optional<std::string> after;
  } cases[] = {
      {"the only pin", "5|a|d|1|2\n", 5, ""},
      {"an absent id", "5|a|d|1|2\r\n6|b||3|4\n", 9, "5|a|d|1|2\r\n6|b||3|4\n"},
      {"unparsable lines stay", "junk\n5|a|d|1|2\n50|b||3|4\nx|y\n", 5, "junk\n50|b||3|4\nx|y\n"},
      {"no file", std::nullopt, 5, std::nullopt},
      {"an empty file", "", 5, ""},
  };
  // The ids are compared whole, so removing 5 leaves the line of 50. Lines that do not parse and a
  // CRLF end are copied through untouched, since the rewrite must not lose what it does not
  // understand.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file());
    if (c.before) write(*c.before);
    mg::removeEntry(c.id);
    // Existence is checked apart from the content, because a wrongly created empty file could
    // otherwise pass for no file.
    EXPECT_EQ(std::filesystem::exists(file()), c.after.has_value());
    if (c.after) EXPECT_EQ(readAll(file()), *c.after);
  }
}

TEST_F(PinFile, DescriptionsOfMissingPinsAndFilesAreEmpty) {
  // Asked before any file exists: the answer is an empty text, the same as for an unknown id.
  EXPECT_EQ(mg::getEntryDescription(5), "");
  // The line of 50 stands first, so a lookup by the leading digit would return its text for 5.
  // With the id 5 there twice, the first line wins.
  write("50|a|long^text|1|2\n5|b|mine|3|4\n5|c|second|3|4\n");
  EXPECT_EQ(mg::getEntryDescription(5), "mine");
  EXPECT_EQ(mg::getEntryDescription(6), "");
}

TEST_F(PinFile, DeletingTakesTheFavouriteAndThePhotoFolder) {
  write("5|a||1|2\n6|b||3|4\n");
  // The favourite is kept under "f" plus the pin's id and the photos in a folder named by the id.
  // Pin 6 has a favourite too, to show that only the deleted pin's key goes.
  plat::Prefs::setInt("f5", 1);
  plat::Prefs::setInt("f6", 1);
  dir_.write("5/photo.jpg", "x");
  mg::deleteEntry(5);
  EXPECT_EQ(readAll(file()), "6|b||3|4\n");
  EXPECT_FALSE(plat::Prefs::hasKey("f5"));
  EXPECT_TRUE(plat::Prefs::hasKey("f6"));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("5")));
  mg::deleteEntry(77);  // nothing to delete: nothing happens
  EXPECT_EQ(readAll(file()), "6|b||3|4\n");
}

// A child process rewrites the file without pause and is killed at a different moment each round.
// Whatever the moment, the untouched pin must still be the first line and every other non-empty
// line must parse; pin 2 itself may be there or not. Each round starts from the file the last kill
// left.
TEST_F(PinFile, APinSurvivesAProcessKilledDuringRewrites) {
  write("1|kept|safe|7.5|43.5\n");
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot return into the test runner and run the
    // remaining tests a second time.
    if (child == 0) {
      for (int i = 0;; ++i) {
        // The 2000 letters make each rewrite longer, which gives the kill a better chance of
        // landing inside one.
        mg::addEntry(2, "busy", std::string(2000, 'x'), 7.1f, 43.1f);
        mg::removeEntry(2);
        (void)i;
      }
    }
    // The wait grows from 300 microseconds in round 0 to 8000 in round 11 (300 + 700 * 11), so the
    // kills are spread over different stages of the child's work.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone before reading, so nothing is still writing and no zombie
    // process is left.
    waitpid(child, &status, 0);
    const auto lines = linesOf(readAll(file()));
    // Stops the test here when the file came out empty, since lines[0] below would read past the
    // end.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1|kept|safe|7.5|43.5");
    for (const auto& l : lines)
      if (!l.empty()) EXPECT_TRUE(mg::parsePinLine(l).has_value()) << l;
  }
}

// The main controller with markers, the GUI bench and the own-pins folder.
class Pins : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    plat::Screen::setSize(kW, kH);
    rig.emplace(0, 10, 10);
    rig->addType(0);
    // The order is north latitude, west longitude, south latitude, east longitude. The pins at (5,
    // 45) and (6, 46) used by the tests lie inside. The rig must exist before its app can be given
    // the box.
    rig->app->WorldBounds = {50, 0, 40, 10};
    introDataFiles::customPath = dir_.str() + "/";
    plat::Prefs::open(dir_.file("prefs.xml"));
    plat::native::Dialogs::instance().reset();
    plat::native::Dialogs::instance().clearHistory();
    // With the hook installed, a frame also takes posted prompt answers into the mailbox; the
    // tests that go through real dialogs call frame() for that instead of deliver().
    NDL::installFrameHook();
    NDL::reset();
    NDL::ensure();
    lang::PIN = "Add a pin";
    lang::DELPIN = "Delete the pin";
    ma::routeActive = ma::ggorgeActive = false;
    ma::pinFired = ma::isPin = false;
    ma::toastCounter = 0;
    ma::bw = 30;
    mg::getPinText = mh::activity = false;
    mg::hitInfo.reset();
    // Stands in for the toolbar's drawing: the pop-up is drawn in each GUI pass as long as
    // pinFired is set, so a test opens it by setting the flag and calling frame().
    popup_ = callback([] {
      if (ma::pinFired) mg::addPin();
    });
  }
  void TearDown() override {
    // The rig goes first, while the GUI bench and the dialogs it was built on are still up.
    rig.reset();
    introDataFiles::customPath.clear();
    ma::routeActive = ma::ggorgeActive = ma::pinFired = ma::isPin = false;
    plat::native::Dialogs::instance().reset();
    plat::Screen::setSize(720, 1280);
    GuiTest::TearDown();
  }
  // A finished pin at (lon, lat) through the prompts' answers.
  Tilvar::Marker* finishPin(const std::string& name, const std::string& description, float lon, float lat) {
    // Skips both dialogs by filling in what their answers would leave behind. getPinText has to be
    // set, because checkPinAdded does nothing until the description has been answered. The
    // position is longitude first.
    mg::pinv = {lon, lat};
    NDL::prompt1 = name;
    NDL::prompt2 = description;
    NDL::promptOK = true;
    mg::getPinText = true;
    ma::pinFired = true;
    mg::checkPinAdded();
    return newestPin();
  }
  // The own pin registered last with the map.
  Tilvar::Marker* newestPin() const {
    // Walks backwards, so the newest own pin is met first. Empty handles are skipped, and without
    // an own pin the result is null.
    for (auto it = rig->map->markers.rbegin(); it != rig->map->markers.rend(); ++it)
      if (*it && (*it)->custom) return it->get();
    return nullptr;
  }
  size_t pinCount() const {
    size_t n = 0;
    for (const auto& h : rig->map->markers) n += h && h->custom;
    return n;
  }
  std::vector<std::string> toasts() const { return plat::native::Dialogs::instance().toastHistory(); }
  // Looks among the recorded buttons only and gives null when no button with that text was drawn.
  // The tests use it both to find a place to tap and to prove that a button is absent.
  const plat::GUIRecord* shown(const std::string& text) const { return plat::GUIRecorder::find(text, "Button"); }

  std::optional<markerrig::Rig> rig;
  tvtest::ScratchDir dir_{"pinui"};
  guitest::Callback* popup_ = nullptr;  // draws the pop-up while pinFired
};

// Also shows that a name keeps only its first line and that finishing a pin makes the folder named
// by its id.
TEST_F(Pins, TheFirstPinGetsTheBaseIdThenTheLargestPlusOne) {
  Tilvar::Marker* first = finishPin("First\nignored", "a\nb", 5, 45);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, mg::kFirstPinId);
  EXPECT_EQ(first->sceneObject().name(), "First");
  EXPECT_TRUE(first->custom);
  EXPECT_FALSE(ma::pinFired);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file(std::to_string(mg::kFirstPinId))));
  // Only the marker in memory changes; the file still says the base id. The next pin therefore
  // shows where the largest id is taken from: the markers give base + 5, while the file would give
  // base + 1.
  first->id = mg::kFirstPinId + 4;  // as if more pins had come and gone
  Tilvar::Marker* next = finishPin("Next", "", 6, 46);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->id, mg::kFirstPinId + 5);
  const auto lines = linesOf(readAll(dir_.file("custom")));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::to_string(mg::kFirstPinId) + "|First|a^b|5|45");
  EXPECT_EQ(lines[1], std::to_string(mg::kFirstPinId + 5) + "|Next||6|46");
}

// The pop-up stays open as long as there is no answer, whether the flag is unset or the mailbox is
// empty. Cancelling closes it without a message; confirming without a name closes it with one.
TEST_F(Pins, TheDescriptionAnswerFinishesOrAbandonsThePin) {
  const struct {
    const char* name;
    bool getPinText;
    std::string prompt1;
    bool ok, cancel;
    bool pinMade, popupOpen, noNameToast;
  } cases[] = {
      {"not answered yet", false, "Name", true, false, false, true, false},
      {"a name", true, "Name", true, false, true, false, false},
      {"cancelled", true, "", false, true, false, false, false},
      {"confirmed without a name", true, "", true, false, false, false, true},
      {"nothing in the mailbox", true, "", false, false, false, true, false},
  };
  lang::CMNONAME = "A name is needed";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t pins = pinCount();
    // The toast history carries over from case to case, so a case needs both a longer history and
    // the right last text; the last text alone could come from an earlier case.
    const size_t toastsBefore = toasts().size();
    ma::toastCounter = 0;
    ma::pinFired = ma::isPin = true;
    mg::pinv = {5, 45};
    mg::getPinText = c.getPinText;
    NDL::prompt1 = c.prompt1;
    NDL::promptOK = c.ok;
    NDL::promptCancel = c.cancel;
    mg::checkPinAdded();
    EXPECT_EQ(pinCount(), pins + (c.pinMade ? 1 : 0));
    EXPECT_EQ(ma::pinFired, c.popupOpen);
    EXPECT_EQ(toasts().size() > toastsBefore && toasts().back() == lang::CMNONAME, c.noNameToast);
    // The cancel flag is used up when it is handled, otherwise the next prompt would start out
    // cancelled.
    if (c.cancel) EXPECT_FALSE(NDL::promptCancel);
  }
}

TEST_F(Pins, NoPopupWhileARouteOrOwnLineShows) {
  lang::NOADD = "Not while a route shows";
  for (bool* flag : {&ma::routeActive, &ma::ggorgeActive}) {
    // Both flags are cleared before one is raised, so each of them is shown to block the pop-up by
    // itself.
    ma::routeActive = ma::ggorgeActive = false;
    *flag = true;
    ma::pinFired = ma::isPin = true;
    frame();
    EXPECT_FALSE(ma::pinFired);
    EXPECT_FALSE(ma::isPin);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), lang::NOADD);
    ma::toastCounter = 0;
  }
}

TEST_F(Pins, ThePopupStaysOnTheScreenNearTheRightEdge) {
  const struct {
    const char* name;
    float x;  // press, pixels from the left
    bool centred;
  } cases[] = {{"middle", 100, true}, {"right edge", kW - 4.0f, false}, {"left edge", 2, false}};
  // A pop-up centred on a press 4 pixels from the right edge, or 2 from the left, would reach over
  // the side, so there only the screen limits are checked. The centring is checked for the middle
  // press.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ma::pinFired = true;
    ma::isPin = false;
    ma::tq = {c.x, 150};
    frame();
    const plat::GUIRecord* pin = shown(lang::PIN);
    const plat::GUIRecord* drive = shown("DriveMe");
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(drive, nullptr);
    EXPECT_GE(pin->rect.x, 0);
    EXPECT_LE(pin->rect.x + pin->rect.width, kW + 0.01f);
    EXPECT_EQ(drive->rect.x, pin->rect.x);
    // The button is drawn 1.1 times as wide as the width used for centring. For a button 110 wide,
    // the press lies 50 from its left edge, not 55.
    if (c.centred) EXPECT_NEAR(pin->rect.x + pin->rect.width / 1.1f / 2, c.x, 0.01f);
    EXPECT_EQ(shown(lang::DELPIN), nullptr);
  }
}

TEST_F(Pins, DeleteInThePopupTakesThePinEverywhere) {
  Tilvar::Marker* pin = finishPin("Gone", "soon", 5, 45);
  ASSERT_NE(pin, nullptr);
  // The id and the band index are read now because the tap below removes the marker, and its
  // pointer must not be followed after that.
  const int id = pin->id;
  finishPin("Stays", "", 6, 46);
  plat::Transform* band = pin->sceneObject().transform().parent();
  ASSERT_NE(band, nullptr);
  // The band object's name is one letter followed by its index in ma::slch, so the letter is cut
  // off before the number is read.
  const size_t bandIndex = std::stoul(band->sceneObject().name().substr(1));
  const size_t markers = rig->map->markers.size();
  // The pin to delete is found through the collider of the last hit. No ray is cast here, so the
  // hit is filled in by hand.
  mg::hitInfo = plat::RaycastHit{};
  mg::hitInfo->collider = plat::handleOf<plat::Collider>(pin->sceneObject().getComponent<plat::BoxCollider>());
  ma::pinFired = ma::isPin = true;
  ma::tq = {100, 150};
  frame();
  const plat::GUIRecord* del = shown(lang::DELPIN);
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(shown(lang::PIN), nullptr);
  tap({del->rect.x + 2, del->rect.y + 2});
  EXPECT_FALSE(ma::pinFired);
  EXPECT_EQ(rig->map->markers.size(), markers - 1);
  // The marker must also leave the search lists, not just the map. An empty handle counts as id 0.
  for (const auto& h : ma::lm) EXPECT_NE(h ? h->id : 0, id);
  for (const auto& h : ma::slch[bandIndex].mk) EXPECT_NE(h ? h->id : 0, id);
  const auto lines = linesOf(readAll(dir_.file("custom")));
  ASSERT_EQ(lines.size(), 1u);
  // The pin that stays was made second, so it has the first one's id plus one.
  EXPECT_EQ(lines[0], std::to_string(id + 1) + "|Stays||6|46");
}

TEST_F(Pins, TheNamePromptOpensFromThePopupAndItsAnswersGoThroughTheMailbox) {
  lang::CMNAME = "Name";
  lang::CMDESC = "Description";
  ma::pinFired = true;
  ma::tq = {100, 150};
  // Leftovers from an earlier prompt: pressing PIN must clear them, or an old name or answer would
  // be taken for the new one.
  NDL::prompt1 = "stale";
  NDL::promptOK = NDL::promptCancel = true;
  frame();
  // Pressing PIN with no tile under the press keeps the last position, inside the box.
  mg::pinv = {5, 45};
  const plat::GUIRecord* pin = shown(lang::PIN);
  ASSERT_NE(pin, nullptr);
  tap({pin->rect.x + 2, pin->rect.y + 2});
  EXPECT_EQ(NDL::prompt1, "");
  EXPECT_FALSE(NDL::promptOK);
  auto& dialogs = plat::native::Dialogs::instance();
  ASSERT_NE(dialogs.front(), nullptr);
  EXPECT_EQ(dialogs.front()->desc.title, lang::CMNAME);
  ASSERT_TRUE(dialogs.answerFront(plat::native::DialogButton::Positive, "Beach", ""));
  // The answer is only posted by the dialog; this frame brings it into the mailbox and raises
  // mh::activity, the request for the description prompt.
  frame();
  EXPECT_EQ(NDL::prompt1, "Beach");
  EXPECT_TRUE(mh::activity);
  // Opens the second prompt and lowers the request, so it is opened once for each name given.
  mh::fill2fields2();
  EXPECT_FALSE(mh::activity);
  ASSERT_NE(dialogs.front(), nullptr);
  EXPECT_EQ(dialogs.front()->desc.title, lang::CMDESC);
  ASSERT_TRUE(dialogs.answerFront(plat::native::DialogButton::Positive, "sand", ""));
  frame();
  // This flag is what checkPinAdded waits for; here the chain from the PIN button to a finished
  // pin is complete.
  EXPECT_TRUE(mg::getPinText);
  EXPECT_EQ(NDL::prompt2, "sand");
}

TEST_F(Pins, TheNamePromptTakesTypingAtOnceAndRefusesABlankName) {
  lang::CMNAME = "Name";
  lang::CMNONAME = "A name is needed";
  lang::OK = "OK";
  struct Case {
    const char* typed;
    // Refused means that the pop-up closes with the toast and no description is asked for. Three
    // spaces count as blank, though the field itself keeps them as typed.
    bool refused;
  } cases[] = {{"", true}, {"   ", true}, {"Beach", false}};
  auto& dialogs = plat::native::Dialogs::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    dialogs.reset();
    NDL::reset();
    mh::activity = false;
    ma::toastCounter = 0;
    ma::pinFired = true;
    ma::tq = {100, 150};
    mg::pinv = {5, 45};
    const size_t toastsBefore = toasts().size();
    frame();
    const plat::GUIRecord* pin = shown(lang::PIN);
    ASSERT_NE(pin, nullptr);
    tap({pin->rect.x + 2, pin->rect.y + 2});
    ASSERT_NE(dialogs.front(), nullptr);
    frame();
    type(c.typed);  // no tap on the field first, as on a phone
    EXPECT_EQ(dialogs.front()->edit1, c.typed);
    const plat::GUIRecord* ok = shown("OK");
    ASSERT_NE(ok, nullptr);
    tap(ok->visible.center());
    frame();
    EXPECT_EQ(dialogs.front(), nullptr);
    EXPECT_EQ(mh::activity, !c.refused);  // the description prompt is asked for
    EXPECT_EQ(ma::pinFired, !c.refused);
    const auto t = toasts();
    EXPECT_EQ(t.size() > toastsBefore && t.back() == lang::CMNONAME, c.refused);
  }
}

// The pop-up tells the toolbar when a release was its own. A toolbar that hands
// that on keeps the map's tap test away, and the pop-up is still open when the
// name's answer asks for the description; one that drops it loses the pop-up to
// the tap test.
TEST_F(Pins, APressOnThePopupIsTakenFromTheMapsTapTest) {
  lang::CMNAME = "Name";
  // Lets DriveMe get past its GPS check, so that its case reaches the missing tile.
  ma::gpsON = true;
  const struct {
    const char* name;
    const char* button;  // pressed; nullptr: a release beside the pop-up
    bool isPin;
    bool handedOn;  // the toolbar returns addPin's answer
    bool acted, popupAfter;
  } cases[] = {{"PIN, handed on", "PIN", false, true, true, true},
               {"PIN, dropped", "PIN", false, false, true, false},
               {"DriveMe without a tile", "DriveMe", false, true, true, true},
               {"DELPIN", "DELPIN", true, true, true, false},
               {"beside the pop-up", nullptr, false, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::native::Dialogs::instance().reset();
    bool acted = false;
    // Plays the toolbar. One tap causes several passes, so acted collects their answers; a later
    // pass that returns false must not wipe out an earlier true. The delegate refers to this
    // round's locals, so it has to be set anew before the next round draws a frame.
    rig->map->guiDelegate = [&acted, &c](Tilvar::Map&) {
      const bool a = ma::pinFired && mg::addPin();
      acted = acted || a;
      return c.handedOn && a;
    };
    rig->map->ShowGUIControls = rig->map->InputsEnabled = true;
    // The map's real input handler runs here with the toolbar's answer; its tap test is what
    // closes the pop-up when the press was not taken.
    rig->map->inputDelegate = [](Tilvar::Map& m, bool taken) { Tilvar::Input::MapInput::BasicTouchAndKeyboard(m, taken); };
    // Replaces the fixture's direct drawing, so that the pop-up is drawn inside the map's GUI pass
    // and its answer can reach the input handler. The argument tells the map whether the current
    // event comes from the mouse.
    popup_->fn = [this] {
      const plat::EventType e = plat::Event::current().type;
      rig->map->GuiPass(e == plat::EventType::MouseDown || e == plat::EventType::MouseUp ||
                        e == plat::EventType::MouseDrag || e == plat::EventType::MouseMove);
    };
    mg::pinv = {5, 45};
    ma::pinFired = true;
    ma::isPin = c.isPin;
    ma::tq = {100, 150};
    frame();
    // The null test comes first because a string cannot be built from a null pointer. The case
    // beside the pop-up looks up PIN only to measure from it: the release falls 80 pixels below
    // that button.
    const std::string text = !c.button ? lang::PIN : std::string(c.button) == "PIN" ? lang::PIN
                                                   : std::string(c.button) == "DELPIN" ? lang::DELPIN
                                                                                       : "DriveMe";
    const plat::GUIRecord* b = shown(text);
    ASSERT_NE(b, nullptr);
    const plat::Vector2 at = c.button ? plat::Vector2{b->rect.x + 2, b->rect.y + 2}
                                      : plat::Vector2{b->rect.x + 2, b->rect.y + b->rect.height + 80};
    // Drops whatever the drawing frame collected, so only the tap counts.
    acted = false;
    tap(at);
    EXPECT_EQ(acted, c.acted);
    EXPECT_EQ(ma::pinFired, c.popupAfter);
  }
}

// The button's name is matched without regard to case. A positive answer leaves the pop-up as it
// was and does not reopen a closed one; any answer but the positive one empties the stored text,
// so "old" cannot survive a neutral button.
TEST_F(Pins, PromptAnswersByButtonValue) {
  const struct {
    const char* button;
    bool ok, cancel, activity;
    bool popupBefore, popup;  // only a cancelled name closes the pop-up
  } cases[] = {{"Positive", true, false, true, true, true},
               {"positive", true, false, true, false, false},
               {"NEGATIVE", false, true, false, true, false},
               {"neutral", false, false, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    NDL::reset();
    mh::activity = false;
    ma::pinFired = c.popupBefore;
    NDL::prompt1 = "old";
    mh::updateSearchPrompt2(c.button, "typed");
    NDL::deliver();
    EXPECT_EQ(NDL::promptOK, c.ok);
    EXPECT_EQ(NDL::promptCancel, c.cancel);
    EXPECT_EQ(mh::activity, c.activity);
    EXPECT_EQ(ma::pinFired, c.popup);
    EXPECT_EQ(NDL::prompt1, c.ok ? "typed" : "");
    // Clears the flags of the name's answer, so the checks below can only be met by the
    // description's answer.
    NDL::reset();
    mg::getPinText = false;
    mh::updateSearchPrompt3(c.button, "words");
    NDL::deliver();
    EXPECT_EQ(mg::getPinText, c.ok);
    EXPECT_EQ(NDL::promptCancel, c.cancel);
    EXPECT_EQ(NDL::prompt2, c.ok ? "words" : "");
  }
}

TEST_F(Pins, APinOutsideTheWorldBoxIsRefusedBeforeAnyPrompt) {
  lang::BOUNDS = "Outside the map";
  ma::pinFired = true;
  ma::tq = {100, 150};
  frame();
  // Set after the frame and just before the tap. No tile lies under the press, so the position
  // stays: longitude 20 against an east edge of 10.
  mg::pinv = {20, 45};  // east of the box
  const plat::GUIRecord* pin = shown(lang::PIN);
  ASSERT_NE(pin, nullptr);
  tap({pin->rect.x + 2, pin->rect.y + 2});
  EXPECT_FALSE(ma::pinFired);
  EXPECT_EQ(plat::native::Dialogs::instance().front(), nullptr);
  ASSERT_FALSE(toasts().empty());
  EXPECT_EQ(toasts().back(), lang::BOUNDS);
}

// With the route controller's box test installed, its answer decides, and it gets
// the world box and latitude first; without it the same box is tested here.
TEST_F(Pins, TheWorldBoxTestIsTheRouteControllersWhenInstalled) {
  // The hook's answers are the opposite of what the box itself would give, so a matching result
  // can only come from the hook. The edge belongs to the box: latitude 50 is inside.
  const struct {
    const char* name;
    bool hooked, hookSays;
    float lat, lon;
    bool inside;
  } cases[] = {{"own test, inside", false, false, 45, 5, true},
               {"own test, east of the box", false, false, 45, 20, false},
               {"own test, on the north edge", false, false, 50, 5, true},
               {"hook refuses inside", true, false, 45, 5, false},
               {"hook takes outside", true, true, 45, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Vector4 gotBox{};
    float gotLat = 0, gotLon = 0;
    if (c.hooked)
      ma::up.isInBounds2 = [&](const plat::Vector4& box, float lat, float lon) {
        gotBox = box, gotLat = lat, gotLon = lon;
        return c.hookSays;
      };
    // Latitude comes first here, unlike mg::pinv and addEntry, which take the longitude first.
    EXPECT_EQ(mg::inWorldBox(c.lat, c.lon), c.inside);
    if (c.hooked) {
      EXPECT_EQ(gotBox.x, rig->app->WorldBounds.x);
      EXPECT_EQ(gotBox.w, rig->app->WorldBounds.w);
      EXPECT_EQ(gotLat, c.lat);
      EXPECT_EQ(gotLon, c.lon);
    }
    // The hook refers to this round's locals and must be gone before they are; clearing it also
    // lets the next case run the built-in test.
    ma::up.isInBounds2 = nullptr;
  }
}

TEST_F(Pins, DriveMeWithoutATileUnderThePressDoesNothing) {
  ma::gpsON = true;
  ma::pinFired = true;
  ma::tq = {100, 150};
  frame();
  const plat::GUIRecord* drive = shown("DriveMe");
  ASSERT_NE(drive, nullptr);
  tap({drive->rect.x + 2, drive->rect.y + 2});
  ma::gpsON = false;
  EXPECT_EQ(plat::native::Dialogs::instance().front(), nullptr);  // the GPS check passed
  EXPECT_TRUE(ma::pinFired);                                      // the pop-up stays
  EXPECT_FALSE(mg::customDrive);
  EXPECT_FALSE(ma::mak);
}

TEST_F(Pins, TheTilePositionOfAHitAtCornersAndCentre) {
  plat::SceneObject* go = plat::SceneObject::create("12.1.2");
  auto* tile = go->addComponent<Tilvar::Tile>();
  go->addComponent<plat::BoxCollider>();
  // ilon and ilat are the north-west corner, oLon and oLat the south-east one, half a degree apart
  // each way.
  tile->ilon = 7.0f, tile->ilat = 44.0f, tile->oLon = 7.5f, tile->oLat = 43.5f;
  // A side of 4 around (10, -6) covers x from 8 to 12 and z from -8 to -4, with larger z further
  // north. The centre x = 10 is halfway across, which gives 7.0 + 0.5 * 0.5 = 7.25; z = -6 gives
  // 43.75 in the same way.
  const float s = 4, X = 10, Z = -6;
  go->transform().setLocalScale({s, 1, s});
  go->transform().setPosition({X, 0, Z});
  const struct {
    const char* name;
    float px, pz;
    float lon, lat;
  } cases[] = {
      {"north-west", X - s / 2, Z + s / 2, 7.0f, 44.0f},
      {"south-east", X + s / 2, Z - s / 2, 7.5f, 43.5f},
      {"north-east", X + s / 2, Z + s / 2, 7.5f, 44.0f},
      {"centre", X, Z, 7.25f, 43.75f},
  };
  plat::RaycastHit hit;
  hit.collider = plat::handleOf<plat::Collider>(go->getComponent<plat::BoxCollider>());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hit.point = {c.px, 0, c.pz};
    const auto at = mg::getlalon(hit);
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x, c.lon);
    EXPECT_FLOAT_EQ(at->y, c.lat);
  }
  // A hit on an object without a Tile has no corners to measure between, so there is no position
  // instead of a wrong one.
  plat::SceneObject* other = plat::SceneObject::create("not a tile");
  hit.collider = plat::handleOf<plat::Collider>(other->addComponent<plat::BoxCollider>());
  EXPECT_FALSE(mg::getlalon(hit).has_value());
}

TEST_F(Pins, ThePressFindsOnlyOwnPinsAndTheirCollidersGoOffAgain) {
  plat::SceneObject* camObj = plat::SceneObject::create("Main Camera");
  auto* cam = camObj->addComponent<plat::Camera>();
  cam->isMain = true;
  // The camera stands 10 above the origin and looks straight down, so a press in the middle of the
  // screen meets the pin, and one 5 pixels from the left edge passes beside it.
  camObj->transform().setPosition({0, 10, 0});
  camObj->transform().setEulerAngles({90, 0, 0});
  rig->app->mainCamera = plat::handleOf(cam);
  const int layer = plat::layers::nameToLayer("TransparentFX");
  ma::Mmask = 1 << layer;
  plat::SceneObject* pinGo = plat::SceneObject::create("pin");
  pinGo->setLayer(layer);
  auto* collider = pinGo->addComponent<plat::BoxCollider>();
  // An own pin's collider is off outside the press test. isPin has to switch it on for the ray and
  // off again afterwards, whether or not the ray hit, so it is checked after every case.
  collider->setEnabled(false);
  auto* pin = pinGo->addComponent<Tilvar::Marker>();
  ma::lm.push_back(plat::handleOf(pin));
  ma::tq = {kW / 2.0f, kH / 2.0f};
  const struct {
    const char* name;
    bool custom;
    float pressX;
    bool found;
  } cases[] = {{"an own pin", true, kW / 2.0f, true},
               {"a guide point", false, kW / 2.0f, false},
               {"beside the pin", true, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pin->custom = c.custom;
    ma::tq.x = c.pressX;
    EXPECT_EQ(mg::isPin(), c.found);
    EXPECT_FALSE(collider->enabled());
  }
  // No tile under the press: the new pin keeps its last position.
  ma::Tmask = 1 << plat::layers::nameToLayer("Water");
  mg::pinv = {5, 45};
  EXPECT_TRUE(mg::createPin());
  EXPECT_EQ(mg::pinv.x, 5);
  EXPECT_EQ(mg::pinv.y, 45);
}

// If the line were removed before the new one is written, a process ending in between would lose
// the pin. Both hooks therefore look for the pin in the file before they pass the call on: an add
// that follows a removal fails the check.
TEST_F(Pins, LeavingAnEditedPinPageMovesItsLineLastWithThePinAlwaysInTheFile) {
  Tilvar::Marker* pin = finishPin("Edited", "old", 5, 45);
  ASSERT_NE(pin, nullptr);
  finishPin("Other", "", 6, 46);
  // The bar after the id keeps a longer id that begins with the same digits from matching.
  const std::string key = std::to_string(pin->id) + "|";
  int calls = 0;
  auto pinInFile = [&] { return readAll(dir_.file("custom")).find(key) != std::string::npos; };
  ma::up.removeEntry = [&](int id) {
    EXPECT_TRUE(pinInFile());
    ++calls;
    mg::removeEntry(id);
  };
  ma::up.addEntry = [&](int id, const std::string& n, const std::string& d, float lon, float lat) {
    EXPECT_TRUE(pinInFile()) << "the pin was missing from the file before it was written again";
    ++calls;
    mg::addEntry(id, n, d, lon, lat);
  };
  ma::se.showWindow = true;
  ma::ispoi = true;
  ma::mak = plat::handleOf(pin);
  // The edited text differs from the old one below, which gives the page something to save when it
  // is left.
  ma::hasDescription = "new\ntext";
  mh::oldCustomDescription = "old";
  rig->app->checkEscape();
  // The hooks refer to this test's locals and are cleared before those go out of scope.
  ma::up.removeEntry = nullptr;
  ma::up.addEntry = nullptr;
  // The checks inside the hooks prove nothing unless a hook was called.
  EXPECT_GT(calls, 0);
  const auto lines = linesOf(readAll(dir_.file("custom")));
  // Still two lines: the edited pin moved to the end and left no second copy at its old place.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::to_string(pin->id) + "|Edited|new^text|5|45");
  // This state is static and the handle points at a marker of this test's rig, so it is put back
  // before the next test.
  ma::mak.reset();
  ma::se = {};
  ma::ispoi = false;
}

}  // namespace
