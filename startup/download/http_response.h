// The bytes of the data server's protocol as the data-file client speaks it: the
// request text of one file, and the reading of the response header.
//
// The request is plain HTTP/1.1 with a fixed set of header lines; the answer counts
// only when its header holds "200 ok" (in any letter case) and an announced length
// ("Content-Length:" followed by exactly one white-space character and digits).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dataserver {

// The port the data server listens on unless the settings say otherwise.
inline constexpr int kDefaultPort = 80;

// A path with every blank written "%20".
std::string escapeBlanks(std::string_view path);

// The request for one file: "GET " + (path + file, blanks as "%20") + " HTTP/1.1",
// then the lines "Host: ", "User-Agent: undefined", "Connection: close" and an empty
// line, each ended by CR LF. The Host line carries ":port" only for a port other
// than the default one.
std::string requestText(std::string_view host, int port, std::string_view path,
                        std::string_view file);

// Assembles a response header from the characters of the stream, read one at a
// time: characters up to a CR form a line, the character after the CR is dropped,
// and the line plus CR LF is appended to the header; the header ends after the first
// empty line. Never consumes anything of the body.
class HeaderReader {
 public:
  // The header grows no longer than this; a longer one is refused.
  static constexpr size_t kMaxHeader = 64 * 1024;

  enum class State { More, Done, Refused };

  // Feeds one character.
  State feed(char c);
  State state() const { return state_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string line_;
  bool dropNext_ = false;
  State state_ = State::More;
};

// True when the header text, in lower case, contains "200 ok".
bool isOkStatus(std::string_view header);

// The first announced length in the header text: "Content-Length:" (any letter case)
// followed by one white-space character and then decimal digits, as an unsigned
// 32-bit number. No value when there is none or it does not fit.
std::optional<uint32_t> announcedLength(std::string_view header);

}  // namespace dataserver
