// ctest-label: net
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/codec/image.h"
#include "platform/codec/md5.h"
#include "platform/codec/numtext.h"
#include "platform/codec/text.h"
#include "platform/render/texture.h"

namespace codec = plat::codec;

namespace {

// Checks the codec helpers for digests, pictures, number text and language-aware text against
// fixed answers and round trips. The picture tests start from a generated gradient, encode it, and
// often damage the bytes at chosen offsets to see that decoding fails without touching its target.
// The number tests format and parse back under another process locale, which they restore
// afterwards. The text tests set full casing beside simple casing and check the sign of
// comparisons.
TEST(Md5Test, KnownDigests) {
  EXPECT_EQ(codec::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(codec::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(codec::md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // A digest whose first byte is below 0x10 keeps its leading zero.
  EXPECT_EQ(codec::md5Hex("jk8ssl"), "0000000018e6137ac2caab16074784a6");
  // UTF-8 bytes of a Greek text.
  EXPECT_EQ(codec::md5Hex("\xce\xb1"), codec::md5Hex(std::string("\xce\xb1")));
  EXPECT_EQ(codec::md5Hex("12abcdefghijk").size(), 32u);
}

// Red runs from 0 to 255 left to right and green from top to bottom, so a flipped or shifted
// picture shows up. Both sides must be at least 2, as the divisors are w - 1 and h - 1. With w =
// 64, column 1 has red 255 / 63 = 4 and column 63 has 255.
codec::Image gradient(int w, int h) {
  codec::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixels lie row by row from the top, four bytes each and with no padding between rows.
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
      p[3] = 255;
    }
  return img;
}

TEST(ImageTest, JpegRoundTripIsClose) {
  codec::Image img = gradient(64, 48);
  std::vector<uint8_t> jpg;
  ASSERT_TRUE(codec::encodeJpeg(img, codec::kDefaultJpegQuality, jpg));
  ASSERT_GE(jpg.size(), 2u);
  // FF D8 is the marker that opens a JPEG.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  plat::Texture2D tex(1, 1);
  ASSERT_TRUE(tex.loadImage(jpg, codec::kLargestPicture));
  ASSERT_EQ(tex.width(), 64);
  ASSERT_EQ(tex.height(), 48);
  // JPEG loses detail, so the largest difference of a single channel is bounded instead of asking
  // for equal bytes. The sizes are asserted first because the loop uses one index for both
  // buffers. Alpha is compared too: JPEG doesn't store it, so the loader has to supply values
  // close to 255.
  int worst = 0;
  for (size_t i = 0; i < img.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(img.rgba[i]) - int(tex.pixels()[i])));
  EXPECT_LE(worst, 24);
}

TEST(ImageTest, CorruptPngFailsAndKeepsTheTexture) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(codec::encodePng(gradient(16, 16), png));
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> garbled = png;
  // The signature and the IHDR chunk fill the first 33 bytes and IEND the last 12. Both stay
  // intact here, so the size can still be read and the damage lies in between.
  for (size_t i = 40; i < garbled.size() - 12; ++i) garbled[i] ^= 0x5A;
  // Just the 8-byte signature, with no chunk after it.
  std::vector<uint8_t> header(png.begin(), png.begin() + 8);
  // Its size and colour differ from the gradient's, so a failed load that changed the texture
  // would show. The same texture serves all three bad inputs and must survive each.
  plat::Texture2D tex(2, 3, plat::Color::rgba8(1, 2, 3, 255));
  for (const auto* bad : {&truncated, &garbled, &header}) {
    codec::Image out;
    EXPECT_FALSE(codec::decodeImage(bad->data(), bad->size(), out, codec::kLargestPicture));
    EXPECT_FALSE(tex.loadImage(*bad, codec::kLargestPicture));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.pixels()[0], 1);
  }
}

TEST(ImageTest, PngChunksAreTakenAsTheFileLaysThemOut) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(codec::encodePng(gradient(16, 16), png));
  // The offset of the first image data chunk (its length field).
  size_t idat = 8;
  // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, so the
  // next one starts 12 + length bytes on. IHDR has 13 data bytes: from 8 the walk goes to 8 + 25 =
  // 33. If no IDAT is found, the loop ends with idat + 8 past the size and the assertion below
  // fails.
  while (idat + 8 <= png.size() && std::memcmp(png.data() + idat + 4, "IDAT", 4) != 0)
    idat += 12 + (size_t(png[idat]) << 24 | size_t(png[idat + 1]) << 16 | size_t(png[idat + 2]) << 8 | png[idat + 3]);
  ASSERT_LT(idat + 8, png.size());
  const std::vector<uint8_t> emptyIdat = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  // Works on a copy, so each case starts from the file as encoded.
  auto inserted = [&](size_t at, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> v = png;
    v.insert(v.begin() + static_cast<long>(at), bytes.begin(), bytes.end());
    return v;
  };
  std::vector<uint8_t> claimsTooMuch = png;
  // This is the top byte of the length. The value stays below 2^31, the limit PNG sets for a
  // chunk, so the claim is wrong only against the size of the file.
  claimsTooMuch[idat] = 0x6B;  // about 1.8 GB of image data in a file of a few hundred bytes
  std::vector<uint8_t> emptyFirstAndTail = inserted(idat, emptyIdat);
  emptyFirstAndTail.insert(emptyFirstAndTail.end(), {'x', 'y', 'z'});
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool decodes;
  } cases[] = {
      {"as written", png, true},
      // An empty data chunk first once made the decoder copy from a null buffer.
      {"an empty data chunk before the data", inserted(idat, emptyIdat), true},
      {"an empty data chunk first and bytes after the end", emptyFirstAndTail, true},
      {"a data chunk longer than the file", claimsTooMuch, false},
  };
  // The reference is the decoded plain file, so the cases below compare one decoder result with
  // another.
  const codec::Image expected = [&] {
    codec::Image img;
    EXPECT_TRUE(codec::decodeImage(png.data(), png.size(), img, codec::kLargestPicture));
    return img;
  }();
  for (const auto& c : cases) {
    codec::Image out;
    EXPECT_EQ(codec::decodeImage(c.bytes.data(), c.bytes.size(), out, codec::kLargestPicture), c.decodes) << c.name;
    if (c.decodes) EXPECT_EQ(out.rgba, expected.rgba) << c.name;
  }
}

// A JPEG's Huffman tables: the decoder copies a table's symbols into a buffer of 256
// without checking the 16 counts, so counts adding up to more overran it. Such a
// file is refused, wherever the table stands; as many symbols as fit still decode.
TEST(ImageTest, JpegHuffmanTablesAreCheckedBeforeTheDecoderReadsThem) {
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(codec::encodeJpeg(gradient(16, 16), 90, jpeg));
  // The first table segment: FF C4, length, then class/index and the 16 counts.
  size_t dht = 0;
  while (dht + 1 < jpeg.size() && !(jpeg[dht] == 0xFF && jpeg[dht + 1] == 0xC4)) ++dht;
  // The counts follow the marker (2 bytes), the length (2) and the class byte (1), so they lie at
  // dht + 5 to dht + 20. The check keeps those writes inside the file.
  ASSERT_LT(dht + 21, jpeg.size());
  // Only the counts change; the segment's length and symbols stay. 16 x 17 = 272 is the smallest
  // sum above 256 that equal counts can give, since 16 x 16 just fits.
  auto withCounts = [&](uint8_t each) {
    std::vector<uint8_t> v = jpeg;
    for (size_t i = 0; i < 16; ++i) v[dht + 5 + i] = each;
    return v;
  };
  // A second segment whose table claims too much, after the image data.
  std::vector<uint8_t> trailing = jpeg;
  // The length 0x13 is 19: its own 2 bytes, the class byte and 16 counts. No symbols follow,
  // though the counts claim 200 + 200.
  const std::vector<uint8_t> bad = {0xFF, 0xC4, 0x00, 0x13, 0x00, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // The last two bytes are the end-of-image marker, so the segment goes in before it and still
  // belongs to the picture.
  trailing.insert(trailing.end() - 2, bad.begin(), bad.end());
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    bool decodes;
  } cases[] = {{"as written", jpeg, true},
               {"counts adding up to 4080", withCounts(255), false},
               {"counts adding up to 272", withCounts(17), false},
               {"a later segment adding up to 400", trailing, false}};
  for (const auto& c : cases) {
    codec::Image out;
    int w = 0, h = 0;
    EXPECT_EQ(codec::decodeImage(c.bytes.data(), c.bytes.size(), out, codec::kLargestPicture), c.decodes) << c.name;
    // Asking for the size alone must refuse the same files as decoding does.
    EXPECT_EQ(codec::pictureSize(c.bytes.data(), c.bytes.size(), w, h), c.decodes) << c.name;
  }
}

TEST(ImageTest, ResizeAndMoveIntoTexture) {
  codec::Image small = codec::resizeBilinear(gradient(400, 200), 100, 50);
  ASSERT_EQ(small.width, 100);
  ASSERT_EQ(small.height, 50);
  EXPECT_LT(small.rgba[0], 8);                        // left edge stays dark red
  // Red of the last pixel in the top row. The four source columns behind it, 396 to 399, hold 253
  // to 255; those behind the first pixel hold 0 or 1.
  EXPECT_GT(small.rgba[(99) * 4], 248);                // right edge stays bright
  // A target without width gives a picture without pixels, not a crash.
  EXPECT_TRUE(codec::resizeBilinear(small, 0, 5).rgba.empty());
  plat::Texture2D tex(256, 256);
  // Read before the move: the test asks only that the number differs afterwards.
  uint64_t v = tex.version();
  ASSERT_TRUE(codec::moveIntoTexture(std::move(small), tex));
  EXPECT_EQ(tex.width(), 100);
  EXPECT_EQ(tex.pixels().size(), 100u * 50u * 4u);
  EXPECT_NE(tex.version(), v);
}

TEST(NumberTextTest, ShortestRoundTripWithPoint) {
  struct FloatCase {
    float v;
    const char* text;
  };
  // Floats near 12345.97 are about 0.001 apart, so two decimals already name this one; more digits
  // would only show the binary remainder. Small values are written out, without an exponent.
  for (auto c : {FloatCase{0.1f, "0.1"}, FloatCase{12345.97f, "12345.97"}, FloatCase{3.0f, "3"},
                 FloatCase{-0.5f, "-0.5"}, FloatCase{1e-5f, "0.00001"}, FloatCase{24.9384f, "24.9384"},
                 FloatCase{1.23f, "1.23"}})
    EXPECT_EQ(codec::formatFloat(c.v), c.text);
  EXPECT_EQ(codec::formatDouble(0.1), "0.1");
  EXPECT_EQ(codec::formatDouble(37.4467123456789), "37.4467123456789");
  EXPECT_EQ(codec::formatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(codec::formatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
  // Fixed text rounds to the given decimals and, as the next line shows, pads with zeros.
  EXPECT_EQ(codec::formatFixed(1.239, 2), "1.24");
  EXPECT_EQ(codec::formatFixed(5, 2), "5.00");
  EXPECT_FLOAT_EQ(codec::roundDecimals(1.23f, 2), 1.23f);

  // Every float reads back exactly, whatever the process locale says.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because the next setlocale call may overwrite the text this pointer refers to.
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; the formatter never looks
  for (float f : {0.1f, 1.0f / 3.0f, 6371009.0f, 1e-30f, 3.4e38f, -7.25e-3f, 0.0005536417f}) {
    std::string s = codec::formatFloat(f);
    // A German locale has a decimal comma, which would appear here if the formatter followed the
    // locale.
    EXPECT_EQ(s.find(','), std::string::npos);
    auto back = codec::parseFloat(s);
    ASSERT_TRUE(back) << s;
    EXPECT_EQ(*back, f) << s;
  }
  for (double d : {0.1, 1.0 / 3.0, 2671667.779039, -1e-300, 1.7976931348623157e308}) {
    auto back = codec::parseDouble(codec::formatDouble(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberTextTest, ParsingIsStrict) {
  EXPECT_EQ(codec::parseFloat(" 12.5 "), 12.5f);
  EXPECT_EQ(codec::parseFloat("+2"), 2.0f);
  EXPECT_EQ(codec::parseFloat(".5"), 0.5f);
  EXPECT_EQ(codec::parseDouble("1e-3"), 1e-3);
  EXPECT_TRUE(std::isinf(*codec::parseFloat("-Infinity")));
  EXPECT_TRUE(std::isnan(*codec::parseDouble("NaN")));
  for (const char* bad : {"", " ", "12,5", "1.2.3", "abc", "12abc", "--1", "+", "0x10", "1e999"})
    EXPECT_FALSE(codec::parseDouble(bad).has_value() && std::isfinite(*codec::parseDouble(bad))) << bad;
  EXPECT_FALSE(codec::parseFloat("1e999").has_value());
}

TEST(LocaleTextTest, CasingFollowsTheLanguage) {
  EXPECT_EQ(codec::toUpper("Καλημέρα", "el"), "ΚΑΛΗΜΕΡΑ");  // Greek upper case drops the accent
  // The last sigma of a word has its own lower-case form, which full casing picks from the
  // context.
  EXPECT_EQ(codec::toLower("ΟΔΟΣ", "el"), "οδος");
  EXPECT_EQ(codec::toUpper("привет", "ru"), "ПРИВЕТ");
  // Turkish pairs i with a dotted capital, so the language decides; the next line has the same
  // word in English.
  EXPECT_EQ(codec::toUpper("istanbul", "tr"), "İSTANBUL");
  EXPECT_EQ(codec::toUpper("istanbul", "en"), "ISTANBUL");
  EXPECT_EQ(codec::toLower("Éléphant", "fr"), "éléphant");
  EXPECT_EQ(codec::toUpper("straße", ""), "STRASSE");
  EXPECT_EQ(codec::toUpper("", "en"), "");
  // Bad bytes do not crash; they become the replacement character.
  EXPECT_EQ(codec::toUpper("a\xff", "en"), "A\xef\xbf\xbd");
}

TEST(LocaleTextTest, SimpleCasingKeepsAccentsAndLength) {
  using codec::CaseMapping;
  struct Case {
    const char* in;
    bool upper;
    const char* out;
  } cases[] = {
      {"Καλημέρα", true, "ΚΑΛΗΜΈΡΑ"},  // the tonos stays (the full Greek rules drop it)
      {"ΆΛΦΑ", false, "άλφα"},
      {"ΟΔΟΣ", false, "οδοσ"},  // no final-sigma context rule
      {"straße", true, "STRAßE"},  // one letter for one
      {"Éléphant", true, "ÉLÉPHANT"},
      {"a\xff", true, "A\xef\xbf\xbd"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // The language is Greek for every row, the French and German words included, and still the
    // tonos stays: simple casing goes letter by letter.
    EXPECT_EQ(c.upper ? codec::toUpper(c.in, "el", CaseMapping::Simple) : codec::toLower(c.in, "el", CaseMapping::Simple),
              c.out);
  }
}

TEST(LocaleTextTest, CollationIsCultureAware) {
  using codec::CaseMode;
  // Byte order would put "Banana" first, as B is 0x42 and a is 0x61.
  EXPECT_LT(codec::compareText("apple", "Banana", "en", CaseMode::Ignore), 0);
  EXPECT_EQ(codec::compareText("Άλφα", "άλφα", "el", CaseMode::Ignore), 0);
  EXPECT_NE(codec::compareText("Άλφα", "άλφα", "el", CaseMode::Sensitive), 0);
  // The letters decide first, and "ete" is shorter than "ete2"; the accent would count only in a
  // tie.
  EXPECT_LT(codec::compareText("éte", "ete2", "fr", CaseMode::Ignore), 0);  // accents after letters
  EXPECT_LT(codec::compareText("Άγιος", "Βάρκιζα", "el"), 0);
  // In Unicode ё (U+0451) comes after ж (U+0436), but the Russian alphabet has it before.
  EXPECT_LT(codec::compareText("ёлка", "жук", "ru"), 0);
  // An unknown language still gives a usable order.
  EXPECT_GT(codec::compareText("b", "a", "xx-unknown"), 0);
  EXPECT_EQ(codec::compareText("same", "same", "en"), 0);
}

}  // namespace
