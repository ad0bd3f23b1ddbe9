// Comparing a screenshot with a committed expected picture: the share of pixels whose
// worst channel is off by more than 40, and the mean channel difference, over the
// rows above `ignoreFrom` (parts that move with the machine's speed can be left out).
// TARVOLEN_UPDATE_EXPECTED=1 makes expectPictureMatches write the expected picture
// anew from the screenshot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/codec/image.h"
#include "support/scratch_dir.h"

namespace tvtest {

inline bool loadPng(const std::string& path, plat::codec::Image& out) {
  const std::string bytes = ScratchDir::read(path);
  return !bytes.empty() &&
         plat::codec::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, plat::codec::kLargestPicture);
}

struct PictureDifference {
  double share = 0;    // of the compared pixels, those off by more than the tolerance
  double meanAbs = 0;  // mean absolute channel difference
};

// Compares two pictures of the same size, leaving out the rows from `ignoreFrom` down.
inline PictureDifference comparePictures(const plat::codec::Image& a, const plat::codec::Image& b, int ignoreFrom) {
  PictureDifference d;
  const int rows = std::min(a.height, ignoreFrom);
  long off = 0, sum = 0, count = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int delta = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
        worst = std::max(worst, delta);
        sum += delta;
      }
      if (worst > 40) ++off;
      ++count;
    }
  if (count) {
    d.share = static_cast<double>(off) / count;
    d.meanAbs = static_cast<double>(sum) / (3.0 * count);
  }
  return d;
}

inline bool updatingExpectedPictures() { return std::getenv("TARVOLEN_UPDATE_EXPECTED") != nullptr; }

// The screenshot `got` matches the expected picture `want` (under 1 % of the pixels
// off, mean difference under 2).
inline void expectPictureMatches(const std::string& got, const std::string& want, int ignoreFrom = 1 << 30) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(fs::exists(got)) << got;
  if (updatingExpectedPictures()) fs::copy_file(got, want, fs::copy_options::overwrite_existing);
  plat::codec::Image a, b;
  ASSERT_TRUE(loadPng(got, a)) << got;
  ASSERT_TRUE(loadPng(want, b)) << want;
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  const PictureDifference d = comparePictures(a, b, ignoreFrom);
  EXPECT_LT(d.share, 0.01) << "see " << got;
  EXPECT_LT(d.meanAbs, 2.0) << "see " << got;
}

}  // namespace tvtest
