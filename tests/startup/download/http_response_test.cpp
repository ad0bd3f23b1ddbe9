// ctest-label: download
// The request bytes of one data file and the rules for the response header.
#include "startup/download/http_response.h"

#include <gtest/gtest.h>

#include <string>

using namespace dataserver;

// These tests work on plain strings, without a socket. requestText is compared byte for byte;
// HeaderReader takes a response one character at a time until its state is no longer More, and its
// text() gives the header with uniform line ends. isOkStatus and announcedLength then judge such a
// header text independently of each other.
TEST(RequestText, ExactBytesWithBlanksEscaped) {
  EXPECT_EQ(requestText("data.example.org", 80, "/guide/v 12/", "pb 1.bin"),
            "GET /guide/v%2012/pb%201.bin HTTP/1.1\r\n"
            "Host: data.example.org\r\n"
            "User-Agent: undefined\r\n"
            "Connection: close\r\n"
            "\r\n");
  EXPECT_EQ(requestText("h", 80, "/", "crc.bin"),
            "GET /crc.bin HTTP/1.1\r\nHost: h\r\nUser-Agent: undefined\r\nConnection: close\r\n\r\n");
}

// Port 8080 follows the host name, while port 80 in the test above is left out.
TEST(RequestText, OtherPortNamedInHostLine) {
  EXPECT_EQ(requestText("127.0.0.1", 8080, "/d/", "a.bin"),
            "GET /d/a.bin HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nUser-Agent: undefined\r\n"
            "Connection: close\r\n\r\n");
}

namespace {

// Feeds a response to the reader; returns the state and how many characters it took.
std::pair<HeaderReader::State, size_t> feedAll(HeaderReader& r, const std::string& bytes) {
  // Stops at the character that changes the state, before counting it.
  size_t i = 0;
  while (i < bytes.size() && r.feed(bytes[i]) == HeaderReader::State::More) ++i;
  // The character that ended the reading was taken too, hence i + 1; when the bytes run out first,
  // i already equals their number. With the 38-character header of the next test, i stops at 37
  // and 38 is returned.
  return {r.state(), r.state() == HeaderReader::State::More ? i : i + 1};
}

}  // namespace

TEST(HeaderReader, StopsAfterEmptyLineWithoutTakingBody) {
  HeaderReader r;
  const std::string resp = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nBODY";
  auto [state, used] = feedAll(r, resp);
  EXPECT_EQ(state, HeaderReader::State::Done);
  // A reader that took one character too many would cost the data file its first byte.
  EXPECT_EQ(resp.substr(used), "BODY");
  EXPECT_EQ(r.text(), "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n");
}

TEST(HeaderReader, CharacterAfterCrIsDroppedWhateverItIs) {
  // Lines end at CR; the next character is dropped even when it is not LF.
  HeaderReader r;
  auto [state, used] = feedAll(r, "HTTP/1.1 200 OK\rXContent-Length: 2\r\n\rYab");
  EXPECT_EQ(state, HeaderReader::State::Done);
  // Y is dropped but counts as taken, so the body starts at "ab".
  EXPECT_EQ(used, std::string("HTTP/1.1 200 OK\rXContent-Length: 2\r\n\rY").size());
  // The dropped X and Y do not appear: each line end is written as CR LF, whatever followed the
  // CR.
  EXPECT_EQ(r.text(), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n");
}

TEST(HeaderReader, HeaderCutShortOrEndlessIsNotDone) {
  HeaderReader r;
  // A bare LF ends no line, so the reader is still waiting when the bytes run out.
  EXPECT_EQ(feedAll(r, "HTTP/1.1 200 OK\nContent-Length: 2\n\nab").first, HeaderReader::State::More);
  HeaderReader big;
  // With no line end in sight, the reader must give up by the tenth character past kMaxHeader,
  // which bounds what it stores.
  EXPECT_EQ(feedAll(big, std::string(HeaderReader::kMaxHeader + 10, 'x')).first,
            HeaderReader::State::Refused);
}

TEST(HeaderRules, StatusAndLength) {
  struct Case {
    const char* header;
    bool ok;
    // Empty when the header gives no usable length, which differs from an announced length of 0.
    std::optional<uint32_t> length;
  };
  // 4294967295 is the largest 32-bit value; one more must give no length rather than wrap round to
  // 0. A line whose value is no number is passed over, so "x" followed by 6 gives 6. The status
  // must be exactly 200: 2000 merely begins with it.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n", true, 1234u},
      {"HTTP/1.1 200 ok\r\ncontent-length: 7\r\n\r\n", true, 7u},
      {"http/1.0 200 Ok\r\nCONTENT-LENGTH: 0\r\n\r\n", true, 0u},
      {"HTTP/1.1 200 OK\r\nContent-Length:\t9\r\n\r\n", true, 9u},
      // Exactly one white-space character after the colon.
      {"HTTP/1.1 200 OK\r\nContent-Length:  12\r\n\r\n", true, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length:12\r\n\r\n", true, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", true, std::nullopt},
      {"HTTP/1.1 200 OK\r\nContent-Length: 4294967295\r\n\r\n", true, 4294967295u},
      {"HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\n", true, std::nullopt},
      // The first match counts.
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", true, 5u},
      {"HTTP/1.1 200 OK\r\nContent-Length: x\r\nContent-Length: 6\r\n\r\n", true, 6u},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\n", false, 9u},
      {"HTTP/1.1 500 Internal Server Error\r\n\r\n", false, std::nullopt},
      {"HTTP/1.1 2000 OK\r\n\r\n", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isOkStatus(c.header), c.ok) << c.header;
    // Checked for refused statuses too: the 404 case still yields its length of 9.
    EXPECT_EQ(announcedLength(c.header), c.length) << c.header;
  }
}
