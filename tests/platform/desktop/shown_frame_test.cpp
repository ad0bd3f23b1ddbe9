// ctest-label: engine
// The desktop window draws a frame only when it differs from the one it shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/shown_frame.h"

namespace {

// A frame of w x h pixels whose rows are `pitch` bytes apart; the padding past each
// row holds `padding`.
struct Picture {
  int w, h, pitch;
  std::vector<uint8_t> bytes;
  Picture(int w_, int h_, int pitch_, uint8_t padding = 0) : w(w_), h(h_), pitch(pitch_), bytes(pitch_ * h_, padding) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w * 4; ++x) bytes[y * pitch + x] = static_cast<uint8_t>(x * 7 + y * 13);
  }
  plat::FrameImage image(uint64_t serial = 0) const { return {w, h, pitch, bytes.data(), serial}; }
};

TEST(ShownFrame, OnlyAChangedFrameIsDrawnAgain) {
  struct Case {
    std::string what;
    std::function<Picture()> next;  // the frame after a 6 x 4 frame with rows of 32 bytes
    bool invalidate;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"the same picture", [] { return Picture(6, 4, 32); }, false, false},
      {"the same picture with other padding", [] { return Picture(6, 4, 24, 0xee); }, false, false},
      {"one channel of the last pixel changed",
       [] {
         Picture p(6, 4, 32);
         p.bytes[3 * 32 + 6 * 4 - 1] ^= 1;
         return p;
       },
       false, true},
      {"one channel of the first pixel changed",
       [] {
         Picture p(6, 4, 32);
         p.bytes[0] ^= 0x80;
         return p;
       },
       false, true},
      {"one row more", [] { return Picture(6, 5, 32); }, false, true},
      {"one column fewer", [] { return Picture(5, 4, 32); }, false, true},
      {"the same picture after the window lost its contents", [] { return Picture(6, 4, 32); }, true, true},
  };
  for (const Case& c : cases) {
    plat::ShownFrame shown;
    const Picture first(6, 4, 32);
    EXPECT_TRUE(shown.update(first.image())) << c.what << ": the first frame";
    if (c.invalidate) shown.invalidate();
    const Picture next = c.next();
    EXPECT_EQ(shown.update(next.image()), c.drawn) << c.what;
    // The frame now shown is the one just given: repeating it draws nothing.
    EXPECT_FALSE(shown.update(next.image())) << c.what << ": repeated";
  }
}

TEST(ShownFrame, NoFrameIsShownOnceThenAPictureReplacesIt) {
  plat::ShownFrame shown;
  const plat::FrameImage none;
  EXPECT_TRUE(shown.update(none));
  EXPECT_FALSE(shown.update(none));
  const Picture p(3, 3, 12);
  EXPECT_TRUE(shown.update(p.image()));
  EXPECT_TRUE(shown.update(none));
}

// A frame that carries a serial is known by it: the same serial is the same picture
// (its pixels are not compared, nor kept), another serial a new one.
TEST(ShownFrame, AFrameWithASerialIsDrawnWhenItsSerialChanges) {
  struct Case {
    std::string what;
    std::function<plat::FrameImage(const Picture&, const Picture&)> next;  // after image(7) of the first
    bool invalidate;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"the same serial", [](const Picture& p, const Picture&) { return p.image(7); }, false, false},
      {"the same serial with other pixels", [](const Picture&, const Picture& q) { return q.image(7); }, false,
       false},
      {"another serial, the same pixels", [](const Picture& p, const Picture&) { return p.image(8); }, false, true},
      {"the same serial after the window lost its contents", [](const Picture& p, const Picture&) { return p.image(7); },
       true, true},
      {"the same serial at another size",
       [](const Picture&, const Picture&) {
         static const Picture wide(7, 4, 32);
         return wide.image(7);
       },
       false, true},
      {"the same pixels without a serial", [](const Picture& p, const Picture&) { return p.image(); }, false, true},
  };
  for (const Case& c : cases) {
    plat::ShownFrame shown;
    const Picture first(6, 4, 32);
    Picture other(6, 4, 32);
    other.bytes[0] ^= 0xff;
    EXPECT_TRUE(shown.update(first.image(7))) << c.what << ": the first frame";
    if (c.invalidate) shown.invalidate();
    const plat::FrameImage next = c.next(first, other);
    EXPECT_EQ(shown.update(next), c.drawn) << c.what;
    EXPECT_FALSE(shown.update(next)) << c.what << ": repeated";
  }
}

}  // namespace
