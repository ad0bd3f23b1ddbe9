/*
 * Keeps one process-wide reachability value in an atomic, so threads can read and replace it
 * without a lock, and converts values to and from their short names.
 */
#include "platform/device/reachability.h"

#include <atomic>

namespace plat {

namespace {
std::atomic<Reachability>& current() {
  static std::atomic<Reachability> r{Reachability::ViaLocalAreaNetwork};
  return r;
}
}  // namespace

Reachability internetReachability() { return current().load(); }
void setInternetReachability(Reachability r) { current().store(r); }

const char* reachabilityName(Reachability r) {
  switch (r) {
    case Reachability::NotReachable: return "none";
    case Reachability::ViaCarrierDataNetwork: return "mobile";
    case Reachability::ViaLocalAreaNetwork: return "lan";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "lan";
}

bool parseReachability(const std::string& name, Reachability& out) {
  // Matching through reachabilityName keeps both directions in step; an unknown name leaves out
  // untouched.
  for (Reachability r : {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork,
                         Reachability::ViaLocalAreaNetwork})
    if (name == reachabilityName(r)) {
      out = r;
      return true;
    }
  return false;
}

}  // namespace plat
