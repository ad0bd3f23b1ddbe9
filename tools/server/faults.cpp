/*
 * Translates between fault names and Fault values by searching one table, so both directions
 * agree.
 */
#include "tools/server/faults.h"

namespace tvserver {

namespace {
constexpr struct { Fault fault; const char* name; } kNames[] = {
    {Fault::None, "none"},
    {Fault::Stall, "stall"},
    {Fault::StallHeader, "stall-header"},
    {Fault::CloseMidBody, "close"},
    {Fault::LongBody, "long-body"},
    {Fault::ShortBody, "short-body"},
    {Fault::ErrorPage, "error-page"},
    {Fault::NotFound, "404"},
    {Fault::ServerError, "500"},
};
}  // namespace

// The match is exact, case included: "stall" is found, "Stall" gives nullopt, which the request
// handler answers with 400.
std::optional<Fault> parseFault(std::string_view name) {
  for (const auto& n : kNames) {
    if (name == n.name) return n.fault;
  }
  return std::nullopt;
}

const char* faultName(Fault f) {
  for (const auto& n : kNames) {
    if (n.fault == f) return n.name;
  }
  return "none";
}

}  // namespace tvserver
