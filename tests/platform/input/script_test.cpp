// ctest-label: engine
#include "platform/input/script.h"

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

using namespace plat;

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::resetForTest(); }
  void TearDown() override { FrameLoop::resetForTest(); }
};

}  // namespace

TEST_F(ScriptTest, TimesAndArguments) {
  Script s;
  std::string err;
  ASSERT_TRUE(parseScript("# a comment\n"
                          "10 tap 100 200\n"
                          "+5 key back\n"
                          "\n"
                          "2s answer \"Yes please\"\n"
                          "+0.5s text Καλημέρα κόσμε\n"
                          "3 gps 43.74 7.42 8\n",
                          "a.txt", s, err))
      << err;
  ASSERT_EQ(s.commands.size(), 5u);
  EXPECT_EQ(s.commands[0].name, "gps");  // sorted by frame
  EXPECT_EQ(s.commands[0].frame, 3);
  EXPECT_EQ(s.commands[1].frame, 10);
  EXPECT_EQ(s.commands[2].frame, 15);
  EXPECT_EQ(s.commands[2].line, 3);
  EXPECT_EQ(s.commands[3].frame, 60);
  EXPECT_EQ(s.commands[3].args, std::vector<std::string>{"Yes please"});
  EXPECT_EQ(s.commands[4].frame, 75);
  EXPECT_EQ(s.commands[4].args, std::vector<std::string>{"Καλημέρα κόσμε"});
}

TEST_F(ScriptTest, MalformedLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 tap 1 2\n2 tap 1\n", "s.txt:2: usage: tap X Y"},
      {"\n\nsoon tap 1 2\n", "s.txt:3: bad time \"soon\" (a frame number, +N, or seconds like 2.5s)"},
      {"1 jump\n", "s.txt:1: unknown command \"jump\""},
      {"1 tap 1 x\n", "s.txt:1: tap: \"x\" is not a number"},
      {"1 key hyper\n", "s.txt:1: key: unknown key \"hyper\""},
      {"1 down 12 0 0\n", "s.txt:1: down: finger must be 0 to 9"},
      {"1 gps 91 0\n", "s.txt:1: gps: position out of range"},
      {"1 reach wifi\n", "s.txt:1: reach: reach takes none, mobile or lan"},
      {"1 screenshot ../x\n", "s.txt:1: screenshot: a screenshot name cannot contain \"/\""},
      {"5\n", "s.txt:1: a time without a command"},
      // Times past the last frame, which once overflowed when added up.
      {"9007199254740993 tap 1 2\n", "s.txt:1: time \"9007199254740993\" is past the last frame 9007199254740992"},
      {"9007199254740992 tap 1 2\n+1 tap 1 2\n", "s.txt:2: time \"+1\" is past the last frame 9007199254740992"},
      {"9223372036854775807 tap 1 2\n+9223372036854775807 tap 1 2\n",
       "s.txt:1: time \"9223372036854775807\" is past the last frame 9007199254740992"},
      {"1e300s tap 1 2\n", "s.txt:1: time \"1e300s\" is past the last frame 9007199254740992"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string err;
    EXPECT_FALSE(parseScript(c.text, "s.txt", s, err));
    EXPECT_EQ(err, c.error);
  }
  Script s;
  std::string err;
  EXPECT_FALSE(readScriptFile("/nonexistent/s.txt", s, err));
  EXPECT_EQ(err, "/nonexistent/s.txt: cannot open the file");
}

TEST_F(ScriptTest, PlayerFeedsTouchesKeysAndHandlers) {
  Script s;
  std::string err;
  ASSERT_TRUE(parseScript("1 tap 100 200\n"
                          "4 drag 0 0 30 0 0.1\n"
                          "4 key menu\n"
                          "12 pinch 360 640 100 200 0.1\n"
                          "20 quit\n",
                          "p.txt", s, err))
      << err;
  ScriptPlayer player(s);
  player.setScreenHeight([] { return 1280; });
  int quits = 0;
  player.setHandler("quit", [&](const ScriptCommand&) { ++quits; });
  const int hook = FrameLoop::addHook(FrameLoop::Hook::BeforeInput, [&] { player.run(Time::frameCount()); });

  auto phaseAt = [&](int64_t frame) {
    while (Time::frameCount() < frame) FrameLoop::step();
    return Input::touchCount() ? Input::getTouch(0).phase : TouchPhase::Canceled;
  };
  EXPECT_EQ(phaseAt(1), TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).position.y, 1080);  // top-left in the script, bottom-left in Input
  EXPECT_EQ(phaseAt(2), TouchPhase::Stationary);
  EXPECT_EQ(phaseAt(3), TouchPhase::Ended);
  EXPECT_EQ(phaseAt(4), TouchPhase::Began);
  EXPECT_TRUE(Input::getKeyDown(KeyCode::Menu));
  EXPECT_EQ(phaseAt(5), TouchPhase::Moved);
  EXPECT_TRUE(Input::getKeyUp(KeyCode::Menu));
  EXPECT_EQ(Input::getTouch(0).position.x, 10);  // 3 steps of 10 px
  EXPECT_EQ(phaseAt(7), TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(0).position.x, 30);
  EXPECT_EQ(phaseAt(8), TouchPhase::Ended);
  phaseAt(12);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(1).position.x - Input::getTouch(0).position.x, 100);
  phaseAt(15);
  EXPECT_EQ(Input::getTouch(1).position.x - Input::getTouch(0).position.x, 200);
  EXPECT_EQ(quits, 0);
  phaseAt(20);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(player.finished());
  FrameLoop::removeHook(hook);  // the frame loop keeps hooks across tests
}

TEST_F(ScriptTest, LongGesturesTakeOneStepPerFrame) {
  // A drag and a pinch of about three years: once one scheduled step per frame of
  // the whole gesture, made when the command ran (billions of them).
  Script s;
  std::string err;
  ASSERT_TRUE(parseScript("0 drag 0 0 3000000000 0 100000000\n"
                          "0 pinch 0 0 0 3000000000 100000000\n",
                          "long.txt", s, err))
      << err;
  ScriptPlayer player(s);
  player.setScreenHeight([] { return 1280; });
  const int hook = FrameLoop::addHook(FrameLoop::Hook::BeforeInput, [&] { player.run(Time::frameCount()); });
  for (int64_t frame = 1; frame <= 2; ++frame) {
    while (Time::frameCount() < frame) FrameLoop::step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // Finger 0 is the drag's and then the pinch's left finger; finger 1 the pinch's right.
    EXPECT_NEAR(Input::getTouch(1).position.x - Input::getTouch(0).position.x, static_cast<float>(frame), 1e-3)
        << frame;
  }
  EXPECT_FALSE(player.finished());
  FrameLoop::removeHook(hook);
}

TEST_F(ScriptTest, AFrameThatComesLateTakesTheGesturesStepOfItsOwnFrame) {
  // A 100 s drag from x 0 to x 3000, played on frame 0 and then on frame 1500 with
  // the frames between skipped: the late frame places the finger where the drag is
  // at frame 1500, in one move (catching up on every skipped frame made 1500 moves,
  // and a jump into a gesture of years ran out of memory).
  Script s;
  std::string err;
  ASSERT_TRUE(parseScript("0 drag 0 0 3000 0 100\n", "late.txt", s, err)) << err;
  Input::reset();
  ScriptPlayer player(s);
  player.setScreenHeight([] { return 1280; });
  player.run(0);
  Input::beginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  player.run(1500);
  Input::beginFrame();
  std::vector<PointerEvent> moves;
  for (const PointerEvent& e : Input::pointerEvents())
    if (e.type == PointerEvent::Type::Move) moves.push_back(e);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].position.x, 1500.0f, 1e-3);
  EXPECT_NEAR(Input::getTouch(0).position.x, 1500.0f, 1e-3);
  EXPECT_FALSE(player.finished());
}
