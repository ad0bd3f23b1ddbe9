// Deliberate faults, for tests of the app's downloads: chosen per request path in the
// settings file's [faults] section, or per request with the query "fault=NAME".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tvserver {

enum class Fault {
  None,
  Stall,        // the header and half the body, then silence until the stall time ends
  StallHeader,  // silence before anything is sent, then the connection is closed
  CloseMidBody, // the header with the full length, half the body, then the connection closes
  LongBody,     // more body bytes than the announced length
  ShortBody,    // a longer length announced than the body that comes before the close
  ErrorPage,    // "200 OK" with a short error page (18 to 27 bytes) instead of the answer
  NotFound,     // 404
  ServerError,  // 500
};

std::optional<Fault> parseFault(std::string_view name);
const char* faultName(Fault f);

// The short page sent by Fault::ErrorPage: its length lies in the range the app
// rejects as "an error page stored in place of a data file".
inline constexpr std::string_view kErrorPage = "<html>server error</html>";
static_assert(kErrorPage.size() >= 18 && kErrorPage.size() <= 27);

// Extra bytes sent after the announced body by Fault::LongBody, and the number of
// bytes announced beyond the body by Fault::ShortBody.
inline constexpr std::string_view kExtraBytes = "EXTRA-BYTES-PAST-THE-END\n";
inline constexpr size_t kShortBy = 16;

}  // namespace tvserver
