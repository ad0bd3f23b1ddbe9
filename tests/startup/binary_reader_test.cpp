// ctest-label: startup
#include "state/binary_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "guide_fixture.h"

using fixture::Bytes;

namespace {

TEST(BinaryReader, ReadsLittleEndianValuesAndStrings) {
  Bytes b;
  b.i32(-2).u16(0xBEEF).u8(200).f32(1.5f).u8(2).u8(0).str7("Ωmega").str32("abc");
  std::string long7(300, 'x');
  b.str7(long7);
  BinaryReader r;
  r.openMemory(b.data().data(), b.size());
  EXPECT_EQ(r.readInt32(), -2);
  EXPECT_EQ(r.readUInt16(), 0xBEEF);
  EXPECT_EQ(r.readByte(), 200);
  EXPECT_EQ(r.readFloat(), 1.5f);
  EXPECT_EQ(BinaryReader::floatAt(b.data().data() + 7), 1.5f);
  EXPECT_TRUE(r.readBool());  // any non-zero byte
  EXPECT_FALSE(r.readBool());
  EXPECT_EQ(r.readString7(), "Ωmega");
  EXPECT_EQ(r.readString32(), "abc");
  EXPECT_EQ(r.readString7(), long7);  // two-byte count
  EXPECT_TRUE(r.ok());
  EXPECT_FALSE(r.hasMore());
  // Past the end: zero, and the reader stays failed.
  EXPECT_EQ(r.readInt32(), 0);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.bytesLeft(), 0);
}

TEST(BinaryReader, BadLengthsAndSeeksFailWithoutReadingPastTheEnd) {
  struct Case {
    const char* what;
    Bytes bytes;
    int op;  // 0 str7, 1 str32, 2 seek to 100, 3 expectItems(1000, 4), 4 readInt32, 5 str7 as a view,
             // 6 a view of 10 bytes, 7 a view of -1 bytes
  };
  std::vector<Case> cases = {
      {"str7 longer than the file", Bytes().u8(10).raw("abc"), 0},
      {"str7 count of six bytes", Bytes().u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(1), 0},
      {"str7 count beyond 31 bits", Bytes().u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F), 0},
      {"str7 count cut short", Bytes().u8(0x80), 0},
      {"str7 view longer than the file", Bytes().u8(10).raw("abc"), 5},
      {"str7 view count of six bytes", Bytes().u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(1), 5},
      {"str7 view count cut short", Bytes().u8(0x80), 5},
      {"str32 negative", Bytes().i32(-1).raw("abcd"), 1},
      {"str32 huge", Bytes().i32(0x7FFFFFFF).raw("abcd"), 1},
      {"seek past the end", Bytes().i32(1), 2},
      {"count too large", Bytes().i32(1).i32(2), 3},
      {"int32 from three bytes", Bytes().u8(1).u8(2).u8(3), 4},
      {"view longer than the file", Bytes().raw("abc"), 6},
      {"view of a negative count", Bytes().raw("abc"), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BinaryReader r;
    r.openMemory(c.bytes.data().data(), c.bytes.size());
    switch (c.op) {
      case 0: EXPECT_EQ(r.readString7(), ""); break;
      case 1: EXPECT_EQ(r.readString32(), ""); break;
      case 2: EXPECT_FALSE(r.seek(100)); break;
      case 3: EXPECT_FALSE(r.expectItems(1000, 4)); break;
      case 4: EXPECT_EQ(r.readInt32(), 0); break;
      case 5: EXPECT_TRUE(r.readString7View().empty()); break;
      case 6: EXPECT_EQ(r.readView(10), nullptr); break;
      case 7: EXPECT_EQ(r.readView(-1), nullptr); break;
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.readByte(), 0);
  }
  BinaryReader r;
  Bytes b = Bytes().i32(7);
  r.openMemory(b.data().data(), b.size());
  EXPECT_FALSE(r.expectItems(-1, 1));  // a negative count is never plausible
}

class BinaryReaderFile : public fixture::GuideTest {};

TEST_F(BinaryReaderFile, ReadsAcrossItsWindowAndSeeks) {
  // Larger than the read window, with values straddling the window edges.
  Bytes b;
  const int n = 50000;
  for (int i = 0; i < n; ++i) b.i32(i * 7).u8(i & 0xFF);
  b.str7(std::string(100000, 'q'));
  put("big.bin", b);
  BinaryReader r;
  ASSERT_TRUE(r.open(path("big.bin")));
  EXPECT_EQ(r.length(), static_cast<int64_t>(b.size()));
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(r.readInt32(), i * 7) << i;
    ASSERT_EQ(r.readByte(), i & 0xFF) << i;
  }
  EXPECT_EQ(r.readString7().size(), 100000u);
  EXPECT_FALSE(r.hasMore());
  ASSERT_TRUE(r.seek(5 * 40000));
  EXPECT_EQ(r.readInt32(), 40000 * 7);
  ASSERT_TRUE(r.seek(5));
  EXPECT_EQ(r.readInt32(), 7);
  EXPECT_EQ(r.bytesLeft(), r.length() - 9);
  std::vector<uint8_t> block;
  ASSERT_TRUE(r.seek(0));
  EXPECT_TRUE(r.readBytes(block, r.length()));
  EXPECT_EQ(block, b.data());
  // Views in place: a block larger than the window, starting inside it, and an
  // empty one; the decoders read the values they hold.
  BinaryReader v;
  ASSERT_TRUE(v.open(path("big.bin"), 1000));
  ASSERT_EQ(v.readInt32(), 0);
  const int64_t span = 5 * 30000 + 1;
  const uint8_t* p = v.readView(span);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(std::equal(p, p + span, b.data().begin() + 4));
  EXPECT_EQ(BinaryReader::int32At(p + 1), 7);
  EXPECT_EQ(v.position(), 4 + span);
  EXPECT_NE(v.readView(0), nullptr);
  EXPECT_EQ(v.readInt32(), 30001 * 7) << "reading goes on after the view";
  EXPECT_TRUE(v.ok());
  EXPECT_FALSE(r.open(path("missing.bin")));
  EXPECT_FALSE(r.ok());
}

// Only regular files are read: a folder or a pipe named like a data file counts as
// missing (a pipe would otherwise block the reader until someone writes into it).
TEST_F(BinaryReaderFile, RefusesWhatIsNotARegularFile) {
  std::filesystem::create_directories(path("folder.bin"));
  ASSERT_EQ(::mkfifo(path("pipe.bin").c_str(), 0600), 0);
  put("empty.bin", Bytes());
  struct Case {
    const char* name;
    bool opens;
  };
  for (const Case& c : {Case{"folder.bin", false}, Case{"pipe.bin", false}, Case{"missing.bin", false},
                        Case{"empty.bin", true}}) {
    BinaryReader r;
    EXPECT_EQ(r.open(path(c.name)), c.opens) << c.name;
    EXPECT_EQ(r.ok(), c.opens) << c.name;
    EXPECT_EQ(r.readInt32(), 0) << c.name;
    EXPECT_FALSE(r.ok()) << c.name;
  }
}

}  // namespace
